#include "UnitGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

namespace {

using F = LinkFailure;
using namespace std::chrono_literals;

// A command given, or a try due, while the gate is shut for a lost reply
// waits for the worker's check: the unit shown found again lets it go on,
// anything else ends it with the reason, and the wait is bounded. Shut for
// any other reason it does not wait at all.
TEST(UnitGateTest, ACommandWaitsForTheCheckAfterALostReplyOnly)
{
    const struct {
        const char* name;
        F shut;    // why the gate is shut as the command is given
        F outcome; // what the check then makes of it (None: the unit shown found)
        bool waits;
        F told; // what the command gets
    } cases[] = {
        {"the unit shown found again", F::ReplyLost, F::None, true, F::None},
        {"another unit found", F::ReplyLost, F::OtherUnit, true, F::OtherUnit},
        {"the line told silent", F::ReplyLost, F::NotIdentified, true, F::NotIdentified},
        {"the line lost", F::ReplyLost, F::LineLost, true, F::LineLost},
        {"no outcome within the wait", F::ReplyLost, F::ReplyLost, false, F::ReplyLost},
        {"silent: no wait", F::NotIdentified, F::NotIdentified, false, F::NotIdentified},
        {"another unit: no wait", F::OtherUnit, F::OtherUnit, false, F::OtherUnit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitGate gate;
        std::optional<CommandPass> given;
        ASSERT_EQ(gate.TakePass(given), F::None);
        gate.Close(c.shut);
        // A wait that runs out says so; one that does not is ended by the check.
        const auto wait = c.waits ? 60s : 50ms;
        auto taken = std::async(std::launch::async, [&] {
            std::optional<CommandPass> pass;
            const F why = gate.AwaitPass(pass, wait);
            EXPECT_EQ(pass.has_value(), why == F::None);
            return why;
        });
        auto admitted = std::async(std::launch::async, [&] { return gate.AwaitAdmit(*given, wait); });
        if (c.waits) {
            EXPECT_EQ(taken.wait_for(20ms), std::future_status::timeout) << "waits for the check";
            if (c.outcome == F::None)
                gate.Open();
            else
                gate.Close(c.outcome);
        }
        EXPECT_EQ(taken.get(), c.told);
        // The pass given before: good while the unit shown is found again
        // (or nothing else happened), spent by anything else.
        const bool kept = c.outcome == F::None || c.outcome == F::ReplyLost;
        const F spent = c.outcome == F::OtherUnit ? F::OtherUnitAfterGiven : F::AttachChanged;
        EXPECT_EQ(admitted.get(), c.told);
        gate.Open();
        EXPECT_EQ(gate.Admit(*given), kept ? F::None : spent);
    }
}

} // namespace
