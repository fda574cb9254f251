// The engine that owns QVDF-Config's channel: what a connect leaves it
// holding, what Disconnect gives up, and that the unit operations go out on
// its channel only while a unit is attached.
#include "QvdfConfigEngine.h"

#include "SimUnitFlowFixture.h"

#include <filesystem>
#include <optional>
#include <unistd.h>

using namespace qvdf_config;

namespace {

using Kind = QvdfFlowUi::ConnectChoice::Kind;

// The fixture inherits the simulated unit, the scripted user and the program-wide target from
// SimUnitFlowTest, then closes the fixture's own link so that the engine can open the same port
// itself without the two clashing.
class QvdfConfigEngineTest : public SimUnitFlowTest {
protected:
    void SetUp() override
    {
        SimUnitFlowTest::SetUp();
        // If the base setup failed fatally, the link was never opened, so there is nothing to
        // close.
        if (HasFatalFailure())
            return;
        // The engine opens the port itself.
        link.Close();
    }

    // This engine shares the program-wide target with the fixture and uses the quick timing. Only
    // the install test uses it; the disconnect test builds a fresh engine for each case.
    QvdfConfigEngine engine{target, QuickTiming()};
};

TEST_F(QvdfConfigEngineTest, DisconnectGivesUpTheUnitAndLeavesOfflineWorkAlone)
{
    // The process id in the name keeps parallel test runs from sharing the file. It is saved once
    // with the sound configuration and serves as the file-dialog answer for every case.
    const std::string file = testing::TempDir() + "engine_" + std::to_string(::getpid()) + ".qvd.cfg";
    ASSERT_EQ(SoundConfig().SaveFile(file).Result, ConfigFileResult::Ok);
    struct Case {
        const char* what;
        std::optional<QvdfFlowUi::ConnectChoice> choice; // none: the connect dialog cancelled
        ConnectOutcome outcome;
        bool connected, offline; // after the connect
        bool offlineAfter;       // after Disconnect
    };
    // The three ways a connect can end: a port gives a live unit, Work Offline loads a file, and
    // an empty connect script cancels the dialog.
    const Case cases[] = {
        {"the unit", QvdfFlowUi::ConnectChoice{Kind::Port, kComPort}, ConnectOutcome::Connected, true, false, false},
        {"a file", QvdfFlowUi::ConnectChoice{Kind::Offline, 0}, ConnectOutcome::Offline, false, true, true},
        {"nothing chosen", std::nullopt, ConnectOutcome::Cancelled, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the simulator and the target, then takes a new engine and script, so no
        // connection or offline state carries over from the case before.
        FreshUnit();
        QvdfConfigEngine fresh(target, QuickTiming());
        ui = ScriptUi();
        if (c.choice)
            ui.connects.push_back(*c.choice);
        // The file is queued in every case. The script is rebuilt on the next pass, so an answer
        // that is not taken does not leak into the next case.
        ui.files.push_back(file);
        QvdfConfig out;
        ASSERT_EQ(fresh.Connect(out, ui), c.outcome) << ui.LastMessage();
        EXPECT_EQ(fresh.Connected(), c.connected);
        EXPECT_EQ(fresh.Offline(), c.offline);
        // The port is open only after a live connect. Choosing offline leaves both the port and
        // target.connected false.
        EXPECT_EQ(fresh.Link().IsOpen(), c.connected);
        EXPECT_EQ(target.connected, c.connected);

        fresh.Disconnect();
        EXPECT_FALSE(fresh.Link().IsOpen());
        EXPECT_FALSE(fresh.Connected());
        EXPECT_FALSE(target.connected);
        // Disconnect gives up only the unit. Work loaded from a file stays offline, so
        // offlineAfter matches offline in every case.
        EXPECT_EQ(fresh.Offline(), c.offlineAfter);
        // A second one finds nothing left to give up.
        fresh.Disconnect();
        EXPECT_FALSE(fresh.Link().IsOpen());
        EXPECT_EQ(fresh.Offline(), c.offlineAfter);
    }
    std::filesystem::remove(file);
}

TEST_F(QvdfConfigEngineTest, InstallReachesTheUnitOnlyWhileItIsAttached)
{
    // A zero restart time lets the unit come back at once after the commit, so the install does
    // not wait long for the restart.
    sim.SetRestartMs(0);
    ui.connects.push_back({Kind::Port, kComPort});
    QvdfConfig out;
    ASSERT_EQ(engine.Connect(out, ui), ConnectOutcome::Connected) << ui.LastMessage();
    out.Unit.UnitName = "EDITED";
    // The true argument is the applied-edit flag. With false, InstallToUnit sends nothing (see
    // UnitFlowsTest).
    EXPECT_TRUE(engine.Install(out, true, ui)) << ui.LastMessage();
    EXPECT_EQ(sim.Commits(), 1);
    QvdfConfig committed;
    ASSERT_TRUE(sim.CommittedConfig(committed));
    EXPECT_EQ(committed.Unit.UnitName, "EDITED");

    engine.Disconnect();
    ui = ScriptUi();
    // With the port closed, the install stops at its first step, getting the schema. The commit
    // count stays at 1, and the message gives the closed port as the reason rather than a timeout.
    EXPECT_FALSE(engine.Install(out, true, ui));
    EXPECT_EQ(sim.Commits(), 1);
    EXPECT_EQ(ui.LastMessage(),
              "Communication problem: can not get schema from board. Operation aborting!\n\n"
              "The port to the unit is not open.");
    // The failure is reported without any scripted wait being counted and without a window left
    // shown.
    EXPECT_EQ(ui.waits, 0);
    EXPECT_FALSE(ui.shown);
}

} // namespace
