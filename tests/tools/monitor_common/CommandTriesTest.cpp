#include "CommandTries.h"
#include "GzpLink.h"
#include "PtyPeer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <optional>

using namespace monitor_common;

namespace {

// A request object of no family: the shared commands are enough here.
struct Request : UnitRequest {
    using UnitRequest::UnitRequest;
};

// A command of several tries on a unit that never answers, the gate shut
// before a given try: by the worker finding another unit, or by a lost
// reply, the worker's check then finding the unit shown again or another
// one. The reason told says whether anything of the command went out, and
// a lost reply checked and found to be the unit shown stops no try.
TEST(CommandTriesTest, TheReasonSaysWhetherATryWentOut)
{
    using F = LinkFailure;
    PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    ::setenv("PDU_COM7", peer.Path().c_str(), 1);
    GzpLink link;
    ASSERT_TRUE(link.Open(7, 115200)) << link.LastOpenError();
    // Nothing answers: each try may give up at once.
    LinkTimeouts brief;
    brief.replyMs = 10;
    link.SetTimeouts(brief);
    const struct {
        const char* name;
        int shutBefore; // the try before which the gate shuts; 0: never
        F shut;
        F checked; // what the worker's check then makes of it; None: opens the gate
        F told;
        int minTried, maxTried; // attempts made, a try held back and made again included
    } cases[] = {
        {"shut from the start: nothing went out", 1, F::OtherUnit, F::OtherUnit, F::OtherUnit, 1, 1},
        {"shut after one try went out", 2, F::OtherUnit, F::OtherUnit, F::Interrupted, 2, 2},
        {"shut before the last", 3, F::OtherUnit, F::OtherUnit, F::Interrupted, 3, 3},
        {"never shut", 0, F::None, F::None, F::Unconfirmed, 3, 3},
        {"a reply lost, the unit shown found again", 2, F::ReplyLost, F::None, F::Unconfirmed, 3, 4},
        {"a reply lost, another unit found", 2, F::ReplyLost, F::OtherUnit, F::Interrupted, 2, 2},
        {"a reply lost before the first, another unit found", 1, F::ReplyLost, F::OtherUnit, F::OtherUnit, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link.Gate().Open();
        std::optional<CommandPass> pass;
        ASSERT_EQ(link.Gate().TakePass(pass), F::None);
        Request unit(link, 0);
        unit.Carry(*pass);
        int tried = 0;
        std::future<void> check;
        F told = F::None;
        EXPECT_FALSE(CommandTries(unit, 3, &told, [&] {
            if (++tried == c.shutBefore) {
                link.Gate().Close(c.shut);
                // The worker's check, while the try waits for it or before.
                if (c.shut == F::ReplyLost)
                    check = std::async(std::launch::async, [&] {
                        if (c.checked == F::None)
                            link.Gate().Open();
                        else
                            link.Gate().Close(c.checked);
                    });
            }
            uint16_t state = 0;
            uint32_t value = 0;
            return unit.GetRunState(state, value);
        }));
        if (check.valid())
            check.get();
        EXPECT_EQ(told, c.told) << LinkFailureText(told);
        EXPECT_GE(tried, c.minTried);
        EXPECT_LE(tried, c.maxTried);
    }
}

} // namespace
