// The connect dialogs' open-and-ping against each family's simulated unit:
// how many pings a unit gets, what the user is told, and whether the port
// is left open.
#include "ConnectPing.h"

#include "ComPortTable.h"
#include "GzpLink.h"
#include "ScriptFlowUi.h"
#include "ShortWaits.h"
#include "SimKtpz.h"
#include "SimQvdf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace monitor_common;

namespace {

// The simulated unit is exported as COM31. COM32 is pointed, through its PDU_COM32 setting below,
// at a path with no device, so opening it fails.
constexpr int kUnitPort = 31;
constexpr int kMissingPort = 32;
// This is the command each ping sends. Faults are injected only on it, and the test counts only
// its requests.
constexpr int kRunState = 71;

// Each entry pairs a simulated unit kind with the exact no-answer text its dialog must show; each
// case adds its own reason line after that text.
struct Family {
    const char* name;
    std::function<std::unique_ptr<SimUnit>()> make;
    const char* noAnswer;
};

const Family kFamilies[] = {
    {"QVDF", [] { return std::make_unique<SimQvdf>(); },
     "Could not communicate to QVDF on selected COM port.\n\n"
     "Verify that QVDF is powered and cable is properly connected."},
    {"TPZ", [] { return std::make_unique<SimKtpz>(); },
     "Could not communicate to TPZ on selected COM port.\n\n"
     "Verify that TPZ is powered and cable is properly connected."},
};

// With a count of N, the first N run-state requests are refused; a Silence fault instead leaves
// them unanswered. Each helper sets just one counter, so the two faults never mix.
SimUnit::Faults Refuse(int count)
{
    SimUnit::Faults faults;
    faults.refuse = count;
    return faults;
}

SimUnit::Faults Silence(int count)
{
    SimUnit::Faults faults;
    faults.noAnswer = count;
    return faults;
}

// Each comparison adds 1 or 0, so a log of {71, 71, 5} gives 2.
int RunStateRequests(const SimUnit& sim)
{
    int asked = 0;
    for (int command : sim.LoggedCommands())
        asked += command == kRunState;
    return asked;
}

// A single test walks both families through every case, so each family must meet the same
// three-ping limit.
TEST(ConnectPingTest, EachFamilyPingsUpToThreeTimesAndTellsItsOwnText)
{
    ::setenv(("PDU_COM" + std::to_string(kMissingPort)).c_str(), "/nonexistent/tty", 1);
    // The counts show the limit. With 2 refusals, the third ping is answered after 3 requests.
    // With 100 refusals or 100 silences, all 3 pings fail, giving kNoAnswer and 3 requests.
    struct Case {
        const char* name;
        int refused; // run-state requests the unit refuses before it answers
        int silent;  // run-state requests the unit leaves unanswered
        ConnectPing::Result result;
        int requests;
        const char* reason; // the line under the no-answer text; "" for none
    } cases[] = {
        {"answers at once", 0, 0, ConnectPing::Result::kAnswered, 1, ""},
        {"answers the third ping", 2, 0, ConnectPing::Result::kAnswered, 3, ""},
        {"refuses every ping", 100, 0, ConnectPing::Result::kNoAnswer, 3, "\n\nThe unit refused the request."},
        // The text itself says the unit did not answer.
        {"silent", 0, 100, ConnectPing::Result::kNoAnswer, 3, ""},
    };
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        std::unique_ptr<SimUnit> sim = family.make();
        ASSERT_TRUE(sim->Start());
        sim->ExportAs(kUnitPort);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // One simulated unit serves every case, so the faults and log left by the previous
            // case are dropped first.
            sim->ClearFaults();
            sim->ClearLog();
            if (c.refused)
                sim->InjectFaults(kRunState, Refuse(c.refused));
            GzpLink link;
            if (c.silent) {
                sim->InjectFaults(kRunState, Silence(c.silent));
                ShortWaits::Now(link);
            }
            ScriptFlowUi ui;
            int noted = 0;
            ConnectPing ping;
            ping.unitName = family.name;
            ping.onAnswer = [&] { ++noted; };
            EXPECT_EQ(ping.Run(link, kUnitPort, ui), c.result);
            // Waits until the log holds the expected number of requests, so the counts below are
            // not read before the unit has logged them.
            sim->AwaitLogged(size_t(c.requests));
            EXPECT_EQ(RunStateRequests(*sim), c.requests);
            // Run-state requests and all logged commands must match, so the ping sends no other
            // command.
            EXPECT_EQ(int(sim->LoggedCommands().size()), c.requests) << "the ping sends nothing else";
            const bool answered = c.result == ConnectPing::Result::kAnswered;
            // The port stays open only when the unit answered, and onAnswer runs exactly once in
            // that case.
            EXPECT_EQ(link.IsOpen(), answered);
            EXPECT_EQ(noted, answered ? 1 : 0);
            EXPECT_EQ(ui.waits, 0);
            if (answered) {
                EXPECT_TRUE(ui.messages.empty());
            } else {
                ASSERT_EQ(ui.messages.size(), 1u);
                // The message is the family's text followed by the case's reason. The silent case
                // adds nothing, because the family's text already says the unit did not answer.
                EXPECT_EQ(ui.messages[0].first, std::string(family.noAnswer) + c.reason);
                EXPECT_EQ(ui.messages[0].second, FlowUi::Icon::Error);
            }
        }

        // A port that does not open: said so and why, nothing sent,
        // nothing noted.
        const struct {
            const char* name;
            int port;
            bool held; // another channel has it open
            std::string reason;
        } refusals[] = {
            {"no device", kMissingPort, false, "COM32 (/nonexistent/tty) has no device: the adapter may be unplugged."},
            {"in use", kUnitPort, true,
             "COM31 (" + ComPortTable::DevicePath(kUnitPort) + ") is in use by another program."},
        };
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.name);
            sim->ClearFaults();
            sim->ClearLog();
            GzpLink holder;
            if (r.held) {
                // A second link holds COM31 open so the ping's own open fails as in use.
                ASSERT_TRUE(holder.Open(r.port, 115200));
            }
            GzpLink link;
            ScriptFlowUi ui;
            int noted = 0;
            ConnectPing ping;
            ping.unitName = family.name;
            ping.onAnswer = [&] { ++noted; };
            EXPECT_EQ(ping.Run(link, r.port, ui), ConnectPing::Result::kNotOpened);
            EXPECT_FALSE(link.IsOpen());
            EXPECT_EQ(noted, 0);
            // An empty log shows that a failed open sends no request.
            EXPECT_TRUE(sim->LoggedCommands().empty());
            ASSERT_EQ(ui.messages.size(), 1u);
            // The message is the shared open-failure text with the port, its device path and the
            // cause appended.
            EXPECT_EQ(ui.messages[0].first, "Could not open the specified COM port\n\n" + r.reason);
            EXPECT_EQ(ui.messages[0].second, FlowUi::Icon::Error);
        }
    }
}

// The port closed after a unit that never answered can be opened again.
TEST(ConnectPingTest, APortLeftByASilentUnitOpensAgain)
{
    SimQvdf sim;
    ASSERT_TRUE(sim.Start());
    sim.ExportAs(kUnitPort);
    // Exactly three refusals use up the first run's three pings. The second run's first ping is
    // then answered, which needs the port the first run closed to open again.
    sim.InjectFaults(kRunState, Refuse(3));
    GzpLink link;
    ScriptFlowUi ui;
    ConnectPing ping;
    ping.unitName = "QVDF";
    EXPECT_EQ(ping.Run(link, kUnitPort, ui), ConnectPing::Result::kNoAnswer);
    EXPECT_EQ(ping.Run(link, kUnitPort, ui), ConnectPing::Result::kAnswered);
    EXPECT_TRUE(link.IsOpen());
    // Only the first run's no-answer message is shown; the answered second run adds none.
    EXPECT_EQ(ui.messages.size(), 1u);
}

} // namespace
