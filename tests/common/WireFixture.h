#pragma once

#include "GzpLink.h"
#include "PtyPeer.h"
#include "SimUnit.h"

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

    // The sequence of the tool's request in the hand-written bytes: 0x7D,
    // so the header itself needs stuffing.
    static constexpr uint8_t kSequence = 0x7D;

    // Opens the channel on comPort, wired to the peer, and runs throw-away
    // exchanges until its next request carries kSequence: the counter is
    // process-wide, so the tests before this one have moved it.
    void OpenTool(int comPort);

    // Runs call, which makes one exchange on the channel and returns its
    // result, while the peer takes the raw request and answers with the raw
    // reply; checks that the tool wrote request and returns call's result.
    template <typename Call>
    bool ToolExchange(const Bytes& request, const Bytes& reply, Call call)
    {
        Bytes written;
        std::thread unit([&] {
            written = peer_.ReadRaw(2000);
            peer_.SendRaw(reply);
        });
        const bool ok = call();
        unit.join();
        EXPECT_EQ(written, request);
        return ok;
    }

    // Writes request raw into the started unit's pty, as a tool would, and
    // checks that the unit answered with reply and took one command
    // exchange for address 0 carrying payload.
    static void UnitExchange(SimUnit& unit, const Bytes& request, const Bytes& reply, const Bytes& payload);

    PtyPeer peer_;
    GzpLink link_;

private:
    // The raw bytes up to the unit's closing flag, or what came within two
    // seconds when no closing flag did.
    static Bytes AskUnit(const std::string& path, const Bytes& request);
};
