#pragma once

#include "GzpLink.h"
#include "PtyPeer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// Checks one exchange against its bytes on the line as written out by hand,
// on both sides: the tool's channel against a pty peer that reads and sends
// raw bytes, and a simulated unit whose pty is driven with raw bytes. No
// framing code of ours stands between the bytes and the comparison.
class WireFixture : public ::testing::Test {
protected:
    using Bytes = std::vector<uint8_t>;

    // Opens the channel on comPort, wired to the peer, and runs throw-away
    // exchanges until its next request carries nextSequence: the counter is
    // process-wide, so the tests before this one have moved it.
    void OpenTool(int comPort, uint8_t nextSequence);

    // Runs call, which makes one exchange on the channel, while the peer
    // takes the raw request and answers with the raw reply; returns what
    // the tool wrote.
    template <typename Call>
    Bytes ToolExchange(const Bytes& reply, Call call)
    {
        Bytes written;
        std::thread unit([&] {
            written = peer_.ReadRaw(2000);
            peer_.SendRaw(reply);
        });
        call();
        unit.join();
        return written;
    }

    // Writes request raw into the unit's pty, as a tool would, and returns
    // the raw bytes up to the unit's closing flag, or what came within two
    // seconds when no closing flag did.
    static Bytes AskUnit(const std::string& path, const Bytes& request);

    PtyPeer peer_;
    GzpLink link_;
};
