/*
 * Drives CFramePort against a pseudo-terminal peer. Each fixture test opens the port on the peer's
 * path, so frames the peer writes pass through the port's receiver into its queue, where WaitFrame
 * hands them out and the test frees them. The tests cover stuffing on send, order and error counts
 * on receive, the queue cap, time-outs, reopening after Close and a vanished device. Opening by
 * COM number is resolved through PDU_COM environment variables.
 */
#include "FramePort.h"
#include "PtyPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Whole milliseconds on the steady clock, so changes to the system clock do not move it.
long MsSince(Clock::time_point t0)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count());
}

class FramePortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer_.ok());
        ASSERT_TRUE(port_.OpenPath(peer_.Path(), 115200)) << port_.LastError();
    }
    Frame* Make(const Bytes& body)
    {
        Frame* f = FrameAlloc();
        std::copy(body.begin(), body.end(), f->body);
        f->length = uint32_t(body.size());
        return f;
    }
    PtyPeer peer_;
    CFramePort port_;
};

TEST_F(FramePortTest, SendsStuffedFrameWithCheckSequence)
{
    ASSERT_TRUE(port_.SendFrame(Make({0x01, 0x7E, 0x02, 0x7D}), true));
    // These are the same wire bytes the deframer test expects from EncodeFrame.
    EXPECT_EQ(peer_.ReadRaw(1000), (Bytes{0x7E, 0x01, 0x7D, 0x5E, 0x02, 0x7D, 0x5D, 0x74, 0xEB, 0x7E}));
}

TEST_F(FramePortTest, ReceivesFramesInOrderAndCountsDamage)
{
    peer_.SendFrame({1, 2, 3});
    // This frame fails its check, so it is counted under kBadFcs and only the two good frames come
    // out, in order.
    peer_.SendRaw({0x7E, 0x41, 0x42, 0x43, 0x7E}); // bad check sequence
    peer_.SendFrame({4, 5, 6, 7});
    Frame* a = port_.WaitFrame(10000);
    Frame* b = port_.WaitFrame(10000);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Bytes(a->body, a->body + a->length), (Bytes{1, 2, 3}));
    EXPECT_EQ(Bytes(b->body, b->body + b->length), (Bytes{4, 5, 6, 7}));
    EXPECT_EQ(port_.ErrorCount(Deframer::kBadFcs), 1);
    FrameFree(a);
    FrameFree(b);
}

TEST_F(FramePortTest, FullQueueDropsTheNewest)
{
    // The first body byte numbers each frame, so the test can see which one was lost.
    for (int i = 0; i < CFramePort::kQueueMax + 1; ++i)
        peer_.SendFrame({uint8_t(i), 0xAA, 0xBB});
    // The receiver has queued everything before the consumer starts: it
    // has dropped the last frame (10 s, a cap against hanging).
    const auto t0 = Clock::now();
    while (port_.DroppedCount() == 0 && MsSince(t0) < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(port_.DroppedCount(), 1) << "after waiting up to 10 s for the receiver to drop the 17th frame";
    // Frames 0 through kQueueMax - 1 come out in order: the queue kept the oldest.
    for (int i = 0; i < CFramePort::kQueueMax; ++i) {
        Frame* f = port_.WaitFrame(10000);
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(f->body[0], i);
        FrameFree(f);
    }
    // Time for a 17th frame that was queued after all to show.
    EXPECT_EQ(port_.WaitFrame(50), nullptr) << "the 17th frame was dropped";
}

TEST_F(FramePortTest, WaitTimesOutOrReturnsAtOnce)
{
    auto t0 = Clock::now();
    // Nothing was sent, so the wait runs its full 250 ms. The 240 ms bound leaves slack for timer
    // rounding.
    EXPECT_EQ(port_.WaitFrame(250), nullptr);
    EXPECT_GE(MsSince(t0), 240);

    peer_.SendFrame({9, 9, 9});
    // Most often the frame is queued by now; either way the wait ends when
    // it comes. Waiting out the time-out would take 10 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    t0 = Clock::now();
    Frame* f = port_.WaitFrame(10000);
    ASSERT_NE(f, nullptr);
    EXPECT_LT(MsSince(t0), 5000);
    FrameFree(f);
}

TEST_F(FramePortTest, CloseWhileReceiverWaitsThenCloseAgain)
{
    // A second Close on a closed port must do nothing, and the port must still open again
    // afterwards.
    port_.Close();
    EXPECT_FALSE(port_.IsOpen());
    port_.Close();
    ASSERT_TRUE(port_.OpenPath(peer_.Path(), 115200)) << "the port can be opened again";
    peer_.SendFrame({1, 2, 3});
    Frame* f = port_.WaitFrame(10000);
    ASSERT_NE(f, nullptr);
    FrameFree(f);
}

TEST_F(FramePortTest, VanishedDeviceEndsTheReceiverAndFailsCleanly)
{
    // Once the peer is gone the receiver marks the line lost. After that, waits return at once and
    // sends fail.
    peer_.Vanish();
    auto t0 = Clock::now();
    while (!port_.LineLost() && MsSince(t0) < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(port_.LineLost());
    t0 = Clock::now();
    EXPECT_EQ(port_.WaitFrame(10000), nullptr);
    EXPECT_LT(MsSince(t0), 5000) << "no waiting on a line that is gone";
    Frame* f = FrameAlloc();
    f->length = 3;
    EXPECT_FALSE(port_.SendFrame(f, true));
    port_.Close();
}

TEST(FramePortOpen, UnknownPortsFailWithoutAThread)
{
    CFramePort port;
    ::setenv("PDU_COM5", "/dev/pdu-no-such-port", 1);
    // No device exists at the path PDU_COM5 names, so the open fails with ENOENT. COM number 0 is
    // refused as well.
    EXPECT_FALSE(port.Open(5, 115200));
    EXPECT_EQ(port.LastErrno(), ENOENT);
    EXPECT_FALSE(port.Open(0, 115200));
    EXPECT_FALSE(port.IsOpen());
    port.Close();
}

TEST(FramePortOpen, ComNumberResolvesThroughTheTable)
{
    PtyPeer peer;
    ::setenv("PDU_COM7", peer.Path().c_str(), 1);
    CFramePort port;
    ASSERT_TRUE(port.Open(7, 115200));
    CFramePort second;
    // A port already held by one CFramePort cannot be opened by another: the second open fails
    // with EBUSY.
    EXPECT_FALSE(second.Open(7, 115200)) << "no sharing";
    EXPECT_EQ(second.LastErrno(), EBUSY);
}

} // namespace
