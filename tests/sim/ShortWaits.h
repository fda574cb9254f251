#pragma once

#include "GzpLink.h"
#include "SimUnit.h"

// Requests a test leaves unanswered cost the channel's whole reply wait
// each. Where every request from some point on goes unanswered, the link
// may wait only briefly for them: the tries are counted the same, and as no
// reply is due, none can miss the short wait.
namespace ShortWaits {

constexpr int kWaitMs = 10;

inline LinkTimeouts Brief()
{
    LinkTimeouts timeouts;
    timeouts.replyMs = kWaitMs;
    timeouts.commitMs = kWaitMs;
    return timeouts;
}

// From now on: for a unit that answers nothing any more.
inline void Now(GzpLink& link) { link.SetTimeouts(Brief()); }

// From the unit's first request of command on: the request itself still
// runs with the wait it started with; every later one waits briefly. The
// test must have made every request from that one on go unanswered.
inline void FromCommand(SimUnit& unit, GzpLink& link, int command)
{
    unit.OnRequest([&unit, &link, command](const SimUnit::Request& request) {
        if (request.payload.empty() || request.payload[0] != command)
            return;
        link.SetTimeouts(Brief());
        unit.OnRequest(nullptr);
    });
}

} // namespace ShortWaits
