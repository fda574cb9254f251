// What TpzMonitor's start-up leaves the worker to know its unit by, when
// replies are lost at the attach: the start-up runs against the simulated
// KTPZ behind a cable switch, then the worker polls, and the cable moves to
// a sibling as quickly as one request is lost with it.
#include "MonitorStartup.h"

#include "CableSwitch.h"
#include "CaseName.h"
#include "Eventually.h"
#include "IdleSink.h"
#include "ScriptMonitorUi.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorEngine.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

using namespace tpz_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

namespace {

constexpr int kComPort = 17;
constexpr char kFirmware[] = "KTPZ V05";

class StateSink : public IdleSink {
public:
    void OnLinkStatus(const LinkStatus& status) override { state = status.state; }
    std::atomic<LinkStatus::State> state{LinkStatus::State::Live};
};

struct LostAtAttach {
    const char* name;
    // Arms the cable's losses once the connect dialog's ping was answered.
    std::function<void(CableSwitch&)> lose;
    // The sibling: firmware text and record.
    const char* siblingFirmware;
    std::function<TpzUnitConfig()> siblingRecord;
};

void PrintTo(const LostAtAttach& c, std::ostream* os) { *os << c.name; }

// Two of the record's reads go unanswered: the attach asks it again and
// gets it, so the sibling, of another serial number, is told apart.
TpzUnitConfig AnotherSerial()
{
    TpzUnitConfig record = SampleTpzUnitConfig();
    record.SerialNo = "KT-9999";
    return record;
}

class AttachIdentityTest : public ::testing::TestWithParam<LostAtAttach> {
protected:
    void SetUp() override
    {
        TargetInfo::Reset();
        unit_.SetConfig(SampleTpzUnitConfig());
        unit_.SetFirmwareVersion(kFirmware);
        ASSERT_TRUE(cable_.Start());
        cable_.ExportAs(kComPort);
    }
    void TearDown() override { engine_.Core().Exit(); }

    SimKtpz unit_;
    SimKtpz sibling_;
    CableSwitch cable_{unit_};
    StateSink sink_;
    TpzMonitorEngine engine_{sink_};
    ScriptMonitorUi ui_{kComPort};
};

TEST_P(AttachIdentityTest, TheSiblingIsToldApartAfterTheAttach)
{
    const LostAtAttach& c = GetParam();
    sibling_.SetFirmwareVersion(c.siblingFirmware);
    sibling_.SetConfig(c.siblingRecord());
    ui_.connects = {true};
    ui_.whenConnected = [&] { c.lose(cable_); };
    TargetInfo& info = TargetInfo::Current();
    ASSERT_EQ(MonitorStartup(engine_, info, ui_).Run(), MonitorStartup::Outcome::kReleased);
    EXPECT_EQ(engine_.Core().ShownUnit().firmware, kFirmware) << "the text read at identification";
    cable_.OnRequest(nullptr);
    cable_.OnRequest(nullptr);
    cable_.ClearFaults();

    ASSERT_TRUE(engine_.Core().Start());
    ASSERT_TRUE(engine_.Core().Release());
    ASSERT_TRUE(Eventually([&] { return cable_.CommandsTo(unit_).size() >= 20; }));
    cable_.MoveLosing(sibling_, 1);
    ASSERT_TRUE(Eventually([&] { return sink_.state == LinkStatus::State::OtherUnit; }));
    const std::vector<int> reached = cable_.CommandsTo(sibling_);
    for (int command : reached)
        EXPECT_TRUE(command == TpzUser::kGetSchemaVersion || command == TpzUser::kGetFirmware
                    || command == TpzUser::kReadUnitConfig)
            << command;
}

INSTANTIATE_TEST_SUITE_P(
    Losses, AttachIdentityTest,
    ::testing::Values(LostAtAttach{"RecordReadUnansweredTwice",
                                   [](CableSwitch& cable) {
                                       cable.InjectFaults(TpzUser::kReadUnitConfig, {.noAnswer = 2});
                                   },
                                   kFirmware, AnotherSerial},
                      // Every firmware status read goes unanswered: the identity keeps the
                      // text of the identification, so the sibling of another firmware and
                      // the same record is told apart.
                      LostAtAttach{"FirmwareStatusReadUnanswered",
                                   [](CableSwitch& cable) {
                                       cable.OnRequest([&cable](const SimUnit::Request& r) {
                                           if (!r.payload.empty() && r.payload[0] == TpzUser::kReadUnitConfig)
                                               cable.InjectFaults(TpzUser::kGetFirmware, {.noAnswer = 1000});
                                       });
                                   },
                                   "KTPZ V06", SampleTpzUnitConfig}),
    CaseName());

} // namespace
