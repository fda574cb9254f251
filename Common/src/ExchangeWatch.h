#pragma once

#include "LinkFailure.h"

// What a request channel (GzpLink) tells of each exchange it made, whichever
// thread asked: the outcome (None for success) of every exchange its gate let
// out, told under the channel's transaction lock, so the watch has taken it
// before any other exchange can start. Held-back exchanges, and those that
// never reached the port (closed, too large), are not told.
class ExchangeWatch {
public:
    // Called with the channel's transaction lock held: must not make an
    // exchange on that channel, nor wait for a thread that may.
    virtual void Exchanged(LinkFailure outcome) = 0;

protected:
    ~ExchangeWatch() = default;
};
