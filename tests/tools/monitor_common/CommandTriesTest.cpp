#include "CommandTries.h"
#include "GzpLink.h"
#include "PtyPeer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

using namespace monitor_common;

namespace {

// A request object of no family: the shared commands are enough here.
struct Request : UnitRequest {
    using UnitRequest::UnitRequest;
};

// A command of several tries on a unit that never answers, the gate shut
// before a given try by the worker finding the line quiet: the reason told
// says whether anything of the command went out.
TEST(CommandTriesTest, TheReasonSaysWhetherATryWentOut)
{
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
        LinkFailure told;
        int tried; // requests that reached the gate
    } cases[] = {
        {"shut from the start: nothing went out", 1, LinkFailure::OtherUnit, 1},
        {"shut after one try went out", 2, LinkFailure::Interrupted, 2},
        {"shut before the last", 3, LinkFailure::Interrupted, 3},
        {"never shut", 0, LinkFailure::Timeout, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link.Gate().Open();
        std::optional<CommandPass> pass;
        ASSERT_EQ(link.Gate().TakePass(pass), LinkFailure::None);
        Request unit(link, 0);
        unit.Carry(*pass);
        int tried = 0;
        LinkFailure told = LinkFailure::None;
        EXPECT_FALSE(CommandTries(unit, 3, &told, [&] {
            if (++tried == c.shutBefore)
                link.Gate().Close(LinkFailure::OtherUnit);
            uint16_t state = 0;
            uint32_t value = 0;
            return unit.GetRunState(state, value);
        }));
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(tried, c.tried);
    }
}

} // namespace
