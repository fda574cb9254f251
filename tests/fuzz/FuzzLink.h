#pragma once

#include "GzpLink.h"
#include "PtyPeer.h"

#include <cstdint>
#include <vector>

// The request channel of a fuzz target, wired to a pseudo-terminal whose far
// end the target writes itself. The frames an input makes are put on the
// line before the request goes out, so an exchange needs no thread of the
// target's own: the channel finds them queued when it waits for its reply.
// One per process, for the sequence numbers are the process's.
class FuzzLink {
public:
    static FuzzLink& Instance();

    GzpLink& Link() { return link_; }
    // The sequence number the next request carries.
    uint8_t Sequence() const { return sequence_; }
    // Frames the body (the check sequence added) onto the line.
    void Send(const std::vector<uint8_t>& body);
    // The request frame the last exchange sent; aborts unless there is one
    // with the expected sequence number.
    std::vector<uint8_t> TakeRequest();

private:
    FuzzLink();

    PtyPeer peer_;
    GzpLink link_;
    uint8_t sequence_ = 0;
};
