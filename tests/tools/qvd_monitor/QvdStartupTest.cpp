// QvdMonitor's start-up road without a window, against the simulated QVDF
// unit: which units it accepts, what it tells the user, when the connect
// dialog comes back, and when the worker is released.
#include "MonitorStartup.h"

#include "QuietSink.h"
#include "QvdMonitorEngine.h"
#include "ScriptMonitorUi.h"
#include "ShortWaits.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TargetInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qvd_monitor;
using program_common::TargetInfo;

namespace {

using Outcome = MonitorStartup::Outcome;

constexpr int kUnitPort = 27;
constexpr int kGetSchema = 148;
constexpr int kGetFirmware = 80;
constexpr int kGetAutoZero = 149;
constexpr int kReadUnitConfig = 32;
const std::string kTitle = "QVDF/HQN Monitor [Version: V05.001.00_QMON    ]";

SimUnit::Faults Refuse(int count)
{
    SimUnit::Faults faults;
    faults.refuse = count;
    return faults;
}

int Requests(const SimUnit& sim, int command)
{
    int n = 0;
    for (int c : sim.LoggedCommands())
        n += c == command;
    return n;
}

class QvdStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TargetInfo::Reset(TargetInfo::kNoSchema);
        ASSERT_TRUE(sim.Start());
        sim.ExportAs(kUnitPort);
        sim.LoadConfig(SmallConfig());
        Fresh();
    }

    // A fresh engine, and a fresh script on its channel.
    void Fresh()
    {
        if (engine)
            engine->Core().Exit();
        engine = std::make_unique<QvdMonitorEngine>(sink);
        ASSERT_TRUE(engine->Core().Start());
        ui = std::make_unique<ScriptMonitorUi>(engine->Core().Link());
    }

    // The road; the connect dialogs take ports from the script.
    Outcome Run(std::deque<int> ports, bool serviceUser = false)
    {
        ui->ports = std::move(ports);
        return MonitorStartup(*engine, *ui, TargetInfo::Current(), serviceUser).Run();
    }

    void TearDown() override
    {
        if (engine)
            engine->Core().Exit();
    }

    SimQvdf sim;
    QuietSink sink;
    std::unique_ptr<QvdMonitorEngine> engine;
    std::unique_ptr<ScriptMonitorUi> ui;
};

// Each kind of unit, with what the user is told and where the road ends.
TEST_F(QvdStartupTest, WhichUnitsAreWatched)
{
    const auto unknown = [](const std::string& text) {
        return "The attached device has an unknown hardware type: " + text + "\n\nThis tool only works with QVDF";
    };
    struct Case {
        const char* name;
        uint16_t schema;
        std::string firmware; // the version text, or below schema 5 the name
        std::vector<std::string> messages;
        Outcome outcome;
        std::string status; // the firmware line, empty when untouched
    } cases[] = {
        {"schema 5", 5, "QVDF V05.001 SIM", {}, Outcome::kReleased, "QVDF Firmware Version: QVDF V05.001 SIM"},
        {"QVDF in the middle", 5, "HQN-QVDF-7", {}, Outcome::kReleased, "QVDF Firmware Version: HQN-QVDF-7"},
        {"schema 4", 4, "QVDF", {}, Outcome::kReleased, "QVDF Firmware Build: 4021"},
        {"schema 3", 3, "QVDF X", {"Incorrect Schema Version: 3 (5 Required)"}, Outcome::kLeave, ""},
        {"schema 6", 6, "QVDF X", {"Incorrect Schema Version: 6 (5 Required)"}, Outcome::kLeave, ""},
        {"lower-case name", 5, "HQN qvdf 1.0", {unknown("HQN qvdf 1.0")}, Outcome::kRefused, ""},
        {"empty version text", 5, "", {unknown("")}, Outcome::kRefused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetInfo::Reset(TargetInfo::kNoSchema);
        ASSERT_NO_FATAL_FAILURE(Fresh());
        sim.ClearLog();
        sim.SetSchemaVersion(c.schema);
        sim.SetFirmwareInfo(c.firmware, 4021, 3);
        // A refused schema brings the connect dialog back; it is closed then.
        ASSERT_EQ(Run({kUnitPort, 0}), c.outcome);
        std::vector<std::string> told;
        for (const auto& m : ui->messages) {
            told.push_back(m.first);
            EXPECT_EQ(m.second, FlowUi::Icon::Error);
        }
        EXPECT_EQ(told, c.messages);
        EXPECT_EQ(ui->waitsAtMessages, std::vector<int>(c.messages.size(), 0)) << "no box under the busy cursor";
        EXPECT_EQ(ui->waits, 0);
        EXPECT_EQ(ui->status, c.status);
        const TargetInfo& target = TargetInfo::Current();
        EXPECT_EQ(target.schema, c.schema);
        EXPECT_EQ(target.requiredSchema, 5);
        const bool identified = c.outcome == Outcome::kReleased;
        EXPECT_EQ(target.connected, identified);
        EXPECT_EQ(ui->setClockEnabled, identified);
        EXPECT_EQ(engine->Core().IsReleased(), identified);
        EXPECT_EQ(ui->connectDialogs, c.outcome == Outcome::kLeave ? 2 : 1);
        // Refused by its schema: the channel was closed before the dialog came back.
        EXPECT_EQ(ui->openAtConnect, std::vector<bool>(size_t(ui->connectDialogs), false));
        // The title comes with the configuration, before the identification.
        EXPECT_EQ(ui->title, c.outcome == Outcome::kLeave ? "" : kTitle);
        EXPECT_EQ(ui->unitName.has_value(), c.outcome != Outcome::kLeave);
        EXPECT_EQ(engine->Core().Link().IsOpen(), c.outcome != Outcome::kLeave);
        if (c.schema == 4) {
            EXPECT_EQ(target.infoText, "QVDF");
            EXPECT_EQ(target.build, 4021);
            EXPECT_EQ(target.hardwareType, 3);
        }
        engine->Core().Exit();
    }
}

TEST_F(QvdStartupTest, SilentSchemaReadCostsTwelveRequestsAndElevenPauses)
{
    SimUnit::Faults silent;
    silent.noAnswer = 100;
    sim.InjectFaults(kGetSchema, silent);
    ShortWaits::FromCommand(sim, engine->Core().Link(), kGetSchema);
    EXPECT_EQ(Run({kUnitPort, 0}), Outcome::kLeave);
    EXPECT_EQ(Requests(sim, kGetSchema), 12);
    EXPECT_EQ(ui->pauses, std::vector<int>(11, 100));
    // No schema was read: the message says why, under the version it shows.
    EXPECT_EQ(ui->LastMessage(),
              std::string("Incorrect Schema Version: 0 (5 Required)\n\n") + LinkFailureText(LinkFailure::Timeout));
}

// A pass that fails closes the channel and starts again from the connect
// dialog; the next pass reads the schema afresh.
TEST_F(QvdStartupTest, AFailedPassBringsTheConnectDialogBack)
{
    sim.InjectFaults(kReadUnitConfig, Refuse(100));
    ui->onConnectDialog = [this](int n) {
        if (n == 2)
            sim.ClearFaults();
    };
    EXPECT_EQ(Run({kUnitPort, kUnitPort}), Outcome::kReleased);
    EXPECT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->LastMessage(),
              std::string("Could not load configuration\n\n") + LinkFailureText(LinkFailure::Refused));
    EXPECT_EQ(ui->openAtConnect, (std::vector<bool>{false, false}));
    EXPECT_EQ(ui->repaints, 2);
    EXPECT_EQ(Requests(sim, kReadUnitConfig), 11) << "10 tries, then one on the second pass";
    EXPECT_EQ(ui->unitName, SmallConfig().Unit.UnitName);
    EXPECT_TRUE(engine->Core().IsReleased());
}

// Ten failed identification requests: the unit is watched all the same,
// unnamed, and its clock cannot be set.
TEST_F(QvdStartupTest, AnUnidentifiedUnitIsStillWatched)
{
    sim.InjectFaults(kGetFirmware, Refuse(100));
    EXPECT_EQ(Run({kUnitPort}), Outcome::kReleased);
    EXPECT_EQ(Requests(sim, kGetFirmware), 10);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(ui->status, "");
    EXPECT_FALSE(ui->setClockEnabled);
    EXPECT_FALSE(TargetInfo::Current().connected);
    EXPECT_TRUE(engine->Core().IsReleased());
}

// Only the service user's road asks for the auto-zero state; a refused
// request leaves the box as it was and the road goes on.
TEST_F(QvdStartupTest, AutoZeroIsReadForTheServiceUserOnly)
{
    struct Case {
        const char* name;
        bool serviceUser;
        bool refused;
        int requests;
        std::optional<bool> shown;
    } cases[] = {
        {"other user", false, false, 0, std::nullopt},
        {"service user", true, false, 1, sim.AutoZero()},
        {"service user, refused", true, true, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Fresh());
        sim.ClearLog();
        sim.ClearFaults();
        if (c.refused)
            sim.InjectFaults(kGetAutoZero, Refuse(1));
        EXPECT_EQ(Run({kUnitPort}, c.serviceUser), Outcome::kReleased);
        EXPECT_EQ(Requests(sim, kGetAutoZero), c.requests);
        EXPECT_EQ(ui->autoZero, c.shown);
        engine->Core().Exit();
    }
}

} // namespace
