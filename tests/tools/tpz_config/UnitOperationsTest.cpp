// TpzConfig's Install and Set Time against the simulated KTPZ unit, the
// user's answers from a script.
#include "UnitOperations.h"

#include "GzpLink.h"
#include "ScriptFlowUi.h"
#include "SimKtpz.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace tpz_config;

namespace {

using Icon = FlowUi::Icon;
using Messages = std::vector<std::pair<std::string, Icon>>;

constexpr int kComPort = 15;

// Counts the boxes that came while the busy state was up.
class OperationsUi : public ScriptFlowUi {
public:
    void Message(const std::string& text, Icon icon) override
    {
        ScriptFlowUi::Message(text, icon);
        // The comparison adds 1 only while a busy state is up; TearDown requires the total to stay
        // 0.
        boxesWhileWaiting += waits > 0;
    }
    int boxesWhileWaiting = 0;
};

class UnitOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unit_.SetRestartSilenceMs(50);
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(kComPort);
        // The test's own link to port 15, which UnitOperations borrows for each operation.
        ASSERT_TRUE(link_.Open(kComPort, 115200));
    }
    void TearDown() override
    {
        EXPECT_EQ(ui_.waits, 0);
        EXPECT_EQ(ui_.boxesWhileWaiting, 0);
        // The commit lengthens the link's timeout; a failing check here means it was left longer
        // after an operation.
        EXPECT_EQ(link_.Timeout(), GzpLink::kDefaultTimeoutMs) << "the commit's longer wait was set back";
    }

    SimKtpz unit_;
    GzpLink link_;
    OperationsUi ui_;
};

TEST_F(UnitOperationsTest, InstallSendsWriteCommitRestartAndStopsAtTheFirstRefusal)
{
    const char kInstalled[] = "Successfully installed the configuration";
    const std::string kBlankQuestion = "The configuration shown was not read from the unit.\n\nInstall it anyway and "
                                       "replace the unit's configuration?";
    struct Case {
        const char* name;
        bool demo, fromUnit;
        std::deque<bool> answers;
        int command, refusals;
        bool installed;
        std::vector<int> sent;
        std::vector<int> pauses;
        std::vector<std::string> questions;
        Messages messages;
    } cases[] = {
        {"demo sends nothing", true, true, {}, 0, 0, true, {}, {2500}, {}, {{kInstalled, Icon::None}}},
        {"unit",
         false,
         true,
         {},
         0,
         0,
         true,
         {TpzUser::kWriteUnitConfig, TpzUser::kCommitConfig, TpzUser::kRestart},
         {1000},
         {},
         {{kInstalled, Icon::None}}},
        {"write refused",
         false,
         true,
         {},
         TpzUser::kWriteUnitConfig,
         1,
         false,
         {TpzUser::kWriteUnitConfig},
         {},
         {},
         {{"Failed to write the configuration\n\nThe unit refused the request.", Icon::Error}}},
        {"commit refused: no restart, no pause",
         false,
         true,
         {},
         TpzUser::kCommitConfig,
         1,
         false,
         {TpzUser::kWriteUnitConfig, TpzUser::kCommitConfig},
         {},
         {},
         {{"Failed to commit the configuration\n\nThe unit refused the request.", Icon::Error}}},
        {"blank record, No", false, false, {false}, 0, 0, false, {}, {}, {kBlankQuestion}, {}},
        {"blank record, Yes",
         false,
         false,
         {true},
         0,
         0,
         true,
         {TpzUser::kWriteUnitConfig, TpzUser::kCommitConfig, TpzUser::kRestart},
         {1000},
         {kBlankQuestion},
         {{kInstalled, Icon::None}}},
    };
    TpzUnitConfig config = SampleTpzUnitConfig();
    config.UnitName = "INSTALLED";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit_.ClearFaults();
        unit_.ClearLog();
        // The case before may have restarted the unit: each starts with it up.
        unit_.SetSilentFor(0);
        ui_ = OperationsUi();
        ui_.answers = c.answers;
        if (c.refusals)
            unit_.InjectFaults(c.command, {.refuse = c.refusals});
        // Install pauses once after a successful restart, 1000 for the unit and 2500 in demo. A
        // refused write or commit pauses none and stops the sequence at that command, so a refused
        // commit sends no restart.
        EXPECT_EQ(UnitOperations(link_, ui_, c.demo).Install(config, c.fromUnit), c.installed);
        EXPECT_EQ(unit_.LoggedCommands(), c.sent);
        EXPECT_EQ(ui_.pauses, c.pauses);
        EXPECT_EQ(ui_.questions, c.questions);
        // Answering No to the blank-record question sends nothing and shows no box.
        EXPECT_EQ(ui_.messages, c.messages);
    }
    // The last case that installed, blank record Yes, leaves this name committed in the unit.
    EXPECT_EQ(unit_.Committed().UnitName, "INSTALLED");
}

TEST_F(UnitOperationsTest, SetClockAsksTriesThreeTimesAndShowsTheTimeSent)
{
    const char kQuestion[] = "Do you want to set the KTPZ's clock using the PC clock?";
    const std::string kSet = "Successfully set KTPZ clock time to ";
    struct Case {
        const char* name;
        bool demo;
        std::deque<bool> answers;
        int refusals;
        int requests;
        std::vector<std::string> questions;
        Messages messages;
    } cases[] = {
        {"demo asks nothing, sends nothing",
         true,
         {},
         0,
         0,
         {},
         {{kSet + UnitOperations::ClockText(1000), Icon::Information}}},
        {"No", false, {false}, 0, 0, {kQuestion}, {}},
        {"first attempt",
         false,
         {true},
         0,
         1,
         {kQuestion},
         {{kSet + UnitOperations::ClockText(1000), Icon::Information}}},
        {"third attempt shows its own time",
         false,
         {true},
         2,
         3,
         {kQuestion},
         {{kSet + UnitOperations::ClockText(1002), Icon::Information}}},
        {"three refusals",
         false,
         {true},
         3,
         3,
         {kQuestion},
         {{"Failed to set clock on the KTPZ\n\nThe unit refused the request.", Icon::Error}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit_.ClearFaults();
        unit_.ClearLog();
        ui_ = OperationsUi();
        ui_.answers = c.answers;
        if (c.refusals)
            unit_.InjectFaults(TpzUser::kSetClock, {.refuse = c.refusals});
        // Each call to the clock function returns the next second, so a retry reads the time anew:
        // after two refusals the third attempt sends 1002, and that is the time shown.
        int64_t now = 1000;
        UnitOperations(link_, ui_, c.demo, [&now] { return now++; }).SetClock();
        // Three refusals make three requests, then the failure box; demo asks nothing and sends
        // none.
        EXPECT_EQ(unit_.LoggedCommands(), std::vector<int>(size_t(c.requests), TpzUser::kSetClock));
        EXPECT_EQ(ui_.questions, c.questions);
        EXPECT_EQ(ui_.messages, c.messages);
    }
}

TEST(ClockTextTest, IsTheCtimeTextWithItsLineFeed)
{
    // The text must end in a line feed and name 1971, which holds in any time zone for this
    // moment.
    const std::string text = UnitOperations::ClockText(40000000); // April 1971 in every time zone
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("1971"), std::string::npos);
}

} // namespace
