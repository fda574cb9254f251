#include "Buffer.h"
#include "GzpLink.h"
#include "PtyPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point t0)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count());
}

Bytes Content(const Buffer& b) { return Bytes(b.ReadAt(0), b.ReadAt(0) + b.Readable()); }

// A channel on COM4 wired to a pty peer; the peer's behaviour runs on its
// own thread while the test thread transacts.
class GzpLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer_.ok());
        ::setenv("PDU_COM4", peer_.Path().c_str(), 1);
        ASSERT_TRUE(link_.Open(4, 115200)) << link_.LastOpenError();
    }
    void TearDown() override
    {
        if (unit_.joinable())
            unit_.join();
    }
    template <typename F>
    void Unit(F behaviour)
    {
        unit_ = std::thread(behaviour);
    }
    bool Send(const Bytes& payload, Buffer& reply, uint8_t type = GzpLink::kCommand, uint8_t address = 0)
    {
        Buffer request(4000);
        request.PutBytes(payload.data(), int(payload.size()));
        return link_.Transact(address, request, reply, type);
    }

    PtyPeer peer_;
    GzpLink link_;
    std::thread unit_;
};

TEST_F(GzpLinkTest, RequestHeaderAndMatchingReply)
{
    Bytes seen;
    Unit([&] {
        Bytes req;
        if (peer_.ReadFrame(req, 2000)) {
            seen = req;
            peer_.Reply(req, {0x64, 0x01, 0x02});
        }
    });
    Buffer reply(4000);
    ASSERT_TRUE(Send({0x21, 0x05}, reply, GzpLink::kCommand, 3));
    unit_.join();
    EXPECT_EQ(seen, (Bytes{0x03, 0xFE, 0x00, 0x02, 0x21, 0x05})) << "first request of a process is sequence 0";
    EXPECT_EQ(Content(reply), (Bytes{0x64, 0x01, 0x02}));
}

TEST_F(GzpLinkTest, SequenceWrapsAfter256Requests)
{
    std::vector<int> sequences;
    Unit([&] {
        Bytes req;
        for (int i = 0; i < 257 && peer_.ReadFrame(req, 2000); ++i) {
            sequences.push_back(req[2]);
            peer_.Reply(req, {0x64});
        }
    });
    Buffer reply(4000);
    for (int i = 0; i < 257; ++i)
        ASSERT_TRUE(Send({0x01}, reply)) << i;
    unit_.join();
    ASSERT_EQ(sequences.size(), 257u);
    EXPECT_EQ(sequences[0], 0);
    EXPECT_EQ(sequences[255], 255);
    EXPECT_EQ(sequences[256], 0);
}

TEST_F(GzpLinkTest, NonMatchingFramesAreDropped)
{
    Unit([&] {
        Bytes req;
        if (!peer_.ReadFrame(req, 2000))
            return;
        peer_.Reply(req, {0x11}, -1);                  // stale sequence
        peer_.SendFrame({0xFE, 0x09, req[2], req[3], 0x22}); // another address
        peer_.SendFrame({0xFE, 0x00, req[2], 0x04, 0x33});   // another type
        peer_.SendFrame({0x00, 0x00, req[2], req[3], 0x44}); // not for the tool
        peer_.SendFrame({0xFE, 0x00, req[2]});              // header cut short
        peer_.Reply(req, {0x64, 0x55});
    });
    Buffer reply(4000);
    ASSERT_TRUE(Send({0x07}, reply));
    EXPECT_EQ(Content(reply), (Bytes{0x64, 0x55}));
}

TEST_F(GzpLinkTest, ThreeByteReplyNeverMatches)
{
    Unit([&] {
        Bytes req;
        if (peer_.ReadFrame(req, 2000))
            peer_.SendFrame({0xFE, 0x00, req[2]});
    });
    Buffer reply(4000);
    EXPECT_FALSE(Send({}, reply, GzpLink::kRaw0));
}

TEST_F(GzpLinkTest, EmptyReplyPayloadIsASuccess)
{
    Unit([&] {
        Bytes req;
        if (peer_.ReadFrame(req, 2000))
            peer_.Reply(req, {});
    });
    Buffer reply(4000);
    reply.PutU8(0x99);
    ASSERT_TRUE(Send({0x01}, reply));
    EXPECT_EQ(reply.Readable(), 0);
}

TEST_F(GzpLinkTest, SilentUnitTimesOutAfterTheReplyTimeout)
{
    Buffer reply(4000);
    reply.PutU8(1);
    auto t0 = Clock::now();
    EXPECT_FALSE(Send({0x01}, reply));
    long ms = MsSince(t0);
    EXPECT_GE(ms, 240);
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(reply.Readable(), 0) << "a failed exchange leaves the reply empty";
}

// The channel's own waits can be shortened; a raised wait resets to the
// shortened reply wait.
TEST_F(GzpLinkTest, ShortenedTimeoutsAreWhatTheWaitResetsTo)
{
    EXPECT_EQ(link_.Timeouts().replyMs, 250);
    EXPECT_EQ(link_.Timeouts().commitMs, 10000);
    LinkTimeouts shortened;
    shortened.replyMs = 40;
    shortened.commitMs = 90;
    link_.SetTimeout(3000);
    link_.SetTimeouts(shortened);
    EXPECT_EQ(link_.Timeout(), 40);
    EXPECT_EQ(link_.Timeouts().commitMs, 90);
    link_.SetTimeout(3000);
    link_.ResetTimeout();
    EXPECT_EQ(link_.Timeout(), 40);
}

TEST_F(GzpLinkTest, FloodOfNonMatchingFramesCannotHoldTheExchange)
{
    std::atomic<bool> stop{false};
    Unit([&] {
        Bytes req;
        if (!peer_.ReadFrame(req, 2000))
            return;
        while (!stop) {
            peer_.Reply(req, {0x00}, -1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    link_.SetTimeout(100);
    Buffer reply(4000);
    auto t0 = Clock::now();
    EXPECT_FALSE(Send({0x01}, reply));
    long ms = MsSince(t0);
    stop = true;
    unit_.join();
    // The frames keep coming until the exchange ends: without the cap it
    // would never end. The cap is 400 ms; the bound leaves room for a slow
    // machine.
    EXPECT_LT(ms, 100 * GzpLink::kMaxWaitTimeouts * 5);
}

TEST_F(GzpLinkTest, LargestRequestIsSentOneMoreIsRefusedUnsent)
{
    // 4 header bytes + 3998 payload bytes + 2 check bytes: one more than a
    // receiver that counts the check bytes in its 4002 would take, so the
    // peer reads the raw bytes.
    std::atomic<size_t> sentAfter{0};
    Unit([&] {
        Bytes raw = peer_.ReadRaw(2000, 20000);
        if (raw.size() > 5)
            peer_.SendFrame({0xFE, raw[1], raw[3], raw[4], 0x64, uint8_t(raw.size()), uint8_t(raw.size() >> 8)});
        sentAfter = peer_.ReadRaw(500).size();
    });
    Buffer reply(4000);
    ASSERT_TRUE(Send(Bytes(3998, 0x5A), reply));
    ASSERT_EQ(reply.Readable(), 3);
    EXPECT_GE(reply.ReadAt(0)[1] | (reply.ReadAt(0)[2] << 8), 2 + 4 + 3998 + 2) << "flags around the whole frame";
    // A wait would last the whole 10 s.
    link_.SetTimeout(10000);
    auto t0 = Clock::now();
    EXPECT_FALSE(Send(Bytes(3999, 0x5A), reply));
    EXPECT_LT(MsSince(t0), 5000) << "refused before anything was awaited";
    unit_.join();
    EXPECT_EQ(sentAfter, 0u) << "nothing was sent";
}

TEST_F(GzpLinkTest, OverflowedRequestIsNotSent)
{
    Unit([&] {
        Bytes req;
        if (peer_.ReadFrame(req, 400))
            peer_.Reply(req, {0x64});
    });
    Buffer request(2), reply(4000);
    request.PutU32(7);
    ASSERT_TRUE(request.HasError());
    EXPECT_FALSE(link_.Transact(0, request, reply, GzpLink::kCommand));
    unit_.join();
}

TEST_F(GzpLinkTest, OpenTwiceAndCloseTwice)
{
    EXPECT_FALSE(link_.Open(4, 115200));
    EXPECT_TRUE(link_.IsOpen());
    link_.Close();
    EXPECT_FALSE(link_.IsOpen());
    link_.Close();
    Buffer reply(4000);
    // A wait would last the whole 10 s.
    link_.SetTimeout(10000);
    auto t0 = Clock::now();
    EXPECT_FALSE(Send({0x01}, reply));
    EXPECT_LT(MsSince(t0), 5000) << "a closed channel fails at once";
}

TEST_F(GzpLinkTest, SuspendedChannelFailsAfterOneTimeoutAndResumes)
{
    link_.Suspend();
    EXPECT_TRUE(link_.IsOpen());
    Buffer reply(4000);
    auto t0 = Clock::now();
    EXPECT_FALSE(Send({0x01}, reply));
    EXPECT_GE(MsSince(t0), 240);
    link_.Resume();
    Unit([&] {
        Bytes req;
        if (peer_.ReadFrame(req, 2000))
            peer_.Reply(req, {0x64});
    });
    EXPECT_TRUE(Send({0x01}, reply));
}

TEST_F(GzpLinkTest, CompressedExchangeRoundTrips)
{
    Bytes plain;
    for (int i = 0; i < 300; ++i)
        plain.push_back(uint8_t("panel A breaker "[i % 16]));
    Unit([&] {
        Bytes req;
        if (peer_.ReadFrame(req, 2000))
            peer_.Reply(req, Bytes(req.begin() + 4, req.end())); // echo the coded payload
    });
    Buffer reply(4000);
    ASSERT_TRUE(Send(plain, reply, GzpLink::kCompressed));
    EXPECT_EQ(Content(reply), plain);
}

TEST_F(GzpLinkTest, CompressedReplyThatDoesNotDecodeIsAFailure)
{
    Unit([&] {
        Bytes req;
        if (peer_.ReadFrame(req, 2000))
            peer_.Reply(req, {0x20, 0xFF, 0xFF}); // LZW flagged, codes cut short
    });
    Buffer reply(4000);
    EXPECT_FALSE(Send({0x01}, reply, GzpLink::kCompressed));
}

TEST_F(GzpLinkTest, CloseWaitsForAnotherThreadsExchange)
{
    std::atomic<bool> result{true};
    std::thread worker([&] {
        Buffer request(16), reply(4000);
        request.PutU8(1);
        result = link_.Transact(0, request, reply, GzpLink::kCommand);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    link_.Close();
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(link_.IsOpen());
}

TEST_F(GzpLinkTest, UnitVanishingMidExchangeFailsPromptly)
{
    Unit([&] {
        Bytes req;
        peer_.ReadFrame(req, 2000);
        peer_.Vanish();
    });
    // Waiting out the time-out would take 10 s.
    link_.SetTimeout(10000);
    Buffer reply(4000);
    auto t0 = Clock::now();
    EXPECT_FALSE(Send({0x01}, reply));
    EXPECT_LT(MsSince(t0), 5000);
    unit_.join();
    EXPECT_FALSE(Send({0x01}, reply));
}

} // namespace
