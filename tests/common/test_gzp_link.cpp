#include "Buffer.h"
#include "GzpLink.h"
#include "PtyPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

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
    bool Send(const Bytes& payload, Buffer& reply, uint8_t type = GzpLink::kCommand, uint8_t address = 0,
              LinkFailure* why = nullptr)
    {
        Buffer request(4000);
        request.PutBytes(payload.data(), int(payload.size()));
        return link_.Transact(address, request, reply, type, why);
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
    ASSERT_EQ(seen.size(), 6u);
    // The sequence is the process's count of exchanges, which the tests run
    // before this one have moved.
    EXPECT_EQ(seen, (Bytes{0x03, 0xFE, seen[2], 0x02, 0x21, 0x05}));
    EXPECT_EQ(Content(reply), (Bytes{0x64, 0x01, 0x02}));
}

// The sequences of 257 exchanges in a row, as the peer saw them.
std::vector<int> SequencesOf257Exchanges(PtyPeer& peer, GzpLink& link)
{
    std::vector<int> sequences;
    std::thread unit([&] {
        Bytes req;
        for (int i = 0; i < 257 && peer.ReadFrame(req, 2000); ++i) {
            sequences.push_back(req[2]);
            peer.Reply(req, {0x64});
        }
    });
    Buffer request(16), reply(4000);
    for (int i = 0; i < 257; ++i) {
        request.Reset(0, 0);
        request.PutU8(1);
        if (!link.Transact(0, request, reply, GzpLink::kCommand))
            break;
    }
    unit.join();
    return sequences;
}

TEST_F(GzpLinkTest, SequenceWrapsAfter256Requests)
{
    const std::vector<int> sequences = SequencesOf257Exchanges(peer_, link_);
    ASSERT_EQ(sequences.size(), 257u);
    for (int i = 1; i < 257; ++i)
        ASSERT_EQ(sequences[i], (sequences[0] + i) % 256) << i;
}

bool StartsAtZero(const std::vector<int>& sequences) { return !sequences.empty() && sequences[0] == 0; }

// The counter is the process's and never reset, so only a process of its
// own shows where it starts: the threadsafe style runs the statement in a
// fresh run of this program, whose first exchanges these are.
TEST_F(GzpLinkTest, FirstRequestOfAProcessIsSequence0)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(StartsAtZero(SequencesOf257Exchanges(peer_, link_)) ? 0 : 1), ::testing::ExitedWithCode(0),
                "");
}

TEST_F(GzpLinkTest, NonMatchingFramesAreDropped)
{
    Unit([&] {
        Bytes req;
        if (!peer_.ReadFrame(req, 2000))
            return;
        peer_.Reply(req, {0x11}, -1);                        // stale sequence
        peer_.SendFrame({0xFE, 0x09, req[2], req[3], 0x22}); // another address
        peer_.SendFrame({0xFE, 0x00, req[2], 0x04, 0x33});   // another type
        peer_.SendFrame({0x00, 0x00, req[2], req[3], 0x44}); // not for the tool
        peer_.SendFrame({0xFE, 0x00, req[2]});               // header cut short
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
    std::atomic<size_t> sentAfter{0}, peerRead{0};
    Unit([&] {
        Bytes raw = peer_.ReadRaw(10000, 20000);
        peerRead = raw.size();
        // The header as sent, its escapes undone: the process's sequence
        // number, counted on by every earlier test, is now and then a flag
        // or an escape byte and goes out as two.
        Bytes header;
        for (size_t i = 1; i < raw.size() && raw[i] != 0x7E && header.size() < 4; ++i)
            header.push_back(raw[i] == 0x7D && i + 1 < raw.size() ? uint8_t(raw[++i] ^ 0x20) : raw[i]);
        if (header.size() == 4)
            peer_.SendFrame(
                {0xFE, header[0], header[2], header[3], 0x64, uint8_t(raw.size()), uint8_t(raw.size() >> 8)});
        // Time for a request that should not have gone out to show.
        sentAfter = peer_.ReadRaw(500).size();
    });
    Buffer reply(4000);
    // Four kilobytes cross the pty in several turns of the peer's thread,
    // which a busy machine may hold back past the 250 ms reply wait: the
    // reply, not the clock, ends this exchange.
    link_.SetTimeout(10000);
    LinkFailure why = LinkFailure::None;
    const bool answered = Send(Bytes(3998, 0x5A), reply, GzpLink::kCommand, 0, &why);
    if (!answered)
        unit_.join();
    ASSERT_TRUE(answered) << LinkFailureText(why) << "; the peer read " << peerRead << " bytes";
    ASSERT_EQ(reply.Readable(), 3);
    EXPECT_GE(reply.ReadAt(0)[1] | (reply.ReadAt(0)[2] << 8), 2 + 4 + 3998 + 2) << "flags around the whole frame";
    // A wait would last the whole 10 s.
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
    auto t0 = Clock::now();
    EXPECT_FALSE(Send({0x01}, reply));
    EXPECT_LT(MsSince(t0), 5000) << "a closed channel fails at once";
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

// Close takes its turn after the exchange that runs: the peer holds the
// reply until Close has been called, and the exchange still gets it.
TEST_F(GzpLinkTest, CloseWaitsForAnotherThreadsExchange)
{
    std::promise<bool> requestSeen;
    std::promise<void> closeCalled;
    // Set by the unit before it answers: an exchange cannot end before,
    // so a Close that waited for the exchange always returns after.
    std::atomic<bool> replyWritten{false};
    Unit([&] {
        Bytes req;
        const bool seen = peer_.ReadFrame(req, 2000);
        requestSeen.set_value(seen);
        if (!seen)
            return;
        closeCalled.get_future().wait();
        // Time for a Close that did not wait to close the port under the
        // exchange; a Close that waits is not hurried by it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        replyWritten = true;
        peer_.Reply(req, {0x64, 0x2A});
    });
    bool result = false;
    Bytes got;
    std::thread worker([&] {
        // Long enough that only the reply ends the exchange.
        link_.SetTimeout(10000);
        Buffer request(16), reply(4000);
        request.PutU8(1);
        result = link_.Transact(0, request, reply, GzpLink::kCommand);
        got = Content(reply);
    });
    const bool seen = requestSeen.get_future().get();
    closeCalled.set_value();
    if (seen)
        link_.Close();
    const bool answeredBeforeClose = replyWritten;
    worker.join();
    ASSERT_TRUE(seen) << "the exchange never sent its request";
    EXPECT_TRUE(answeredBeforeClose) << "Close returned before the unit had answered the exchange";
    EXPECT_TRUE(result);
    EXPECT_EQ(got, (Bytes{0x64, 0x2A}));
    EXPECT_FALSE(link_.IsOpen());
}

// The gate lets through only what may reach the unit on the port: while it
// is shut, nothing but the asking of who is there goes out. A command given
// before a lost reply reaches the unit once the check found it again; one
// given before a silence, a lost line or another unit never does, and says
// which spent it. A refused exchange writes nothing; the reason is the
// gate's.
TEST_F(GzpLinkTest, TheGateDecidesWhatGoesOut)
{
    using F = LinkFailure;
    UnitGate& gate = link_.Gate();
    std::optional<CommandPass> given;
    ASSERT_EQ(gate.TakePass(given), F::None);
    const struct {
        const char* name;
        F shut;            // the gate shut for this reason first (None: opened)
        F plain, identify; // what a plain and an identifying exchange give
        F command;         // and a command given on the first attach
    } steps[] = {
        {"a reply lost", F::ReplyLost, F::ReplyLost, F::None, F::ReplyLost},
        {"the unit shown found again", F::None, F::None, F::None, F::None},
        {"silent", F::NotIdentified, F::NotIdentified, F::None, F::NotIdentified},
        {"another unit", F::OtherUnit, F::OtherUnit, F::None, F::OtherUnit},
        {"the unit shown is back", F::None, F::None, F::None, F::OtherUnitAfterGiven},
        {"the line lost", F::LineLost, F::LineLost, F::None, F::LineLost},
        {"the unit shown is back on the line", F::None, F::None, F::None, F::AttachChanged},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.shut == F::None) {
            gate.Open();
        } else {
            gate.Close(step.shut);
            std::optional<CommandPass> refused;
            EXPECT_EQ(gate.TakePass(refused), step.shut) << "no pass while shut";
            EXPECT_FALSE(refused);
        }
        for (const auto& [pass, want] : {std::pair<GatePass, F>{GatePass{}, step.plain},
                                         {GatePass::Identify(), step.identify},
                                         {GatePass(*given), step.command}}) {
            Unit([&, want = want] {
                Bytes req;
                if (peer_.ReadFrame(req, want == F::None ? 2000 : 100))
                    peer_.Reply(req, {0x64});
                else
                    EXPECT_NE(want, F::None) << "the request never came";
            });
            Buffer request(16), reply(16);
            request.PutU8(71);
            LinkFailure why = F::Timeout;
            EXPECT_EQ(link_.Transact(0, request, reply, GzpLink::kCommand, &why, pass), want == F::None);
            EXPECT_EQ(why, want);
            unit_.join();
        }
    }
    std::optional<CommandPass> fresh;
    ASSERT_EQ(gate.TakePass(fresh), F::None);
    EXPECT_EQ(gate.Admit(*fresh), F::None) << "a command given after the check passes";
}

// Records what the channel tells it, and whether the channel's lock was held
// then: a second thread's exchange started from the watch could not begin.
class RecordingWatch : public ExchangeWatch {
public:
    void Exchanged(LinkFailure outcome) override
    {
        outcomes.push_back(outcome);
        if (onOutcome)
            onOutcome(outcome);
    }
    std::vector<LinkFailure> outcomes;
    std::function<void(LinkFailure)> onOutcome;
};

// The watch hears of every exchange that went out, answered or not, and of
// none the gate held back or that never reached the port. It hears under
// the lock: a gate it shuts on a lost reply holds back the exchange that was
// waiting for that lock.
TEST_F(GzpLinkTest, TheWatchHearsEachExchangeThatWentOutBeforeTheNextStarts)
{
    using F = LinkFailure;
    RecordingWatch watch;
    link_.Watch(&watch);
    LinkTimeouts brief;
    brief.replyMs = 50;
    link_.SetTimeouts(brief);
    Unit([&] {
        Bytes req;
        if (peer_.ReadFrame(req, 2000))
            peer_.Reply(req, {0x64});
        peer_.ReadFrame(req, 2000); // left unanswered
    });
    Buffer reply(16);
    EXPECT_TRUE(Send({0x01}, reply));
    // The lost reply shuts the gate while a command waits for the lock.
    std::optional<CommandPass> pass;
    ASSERT_EQ(link_.Gate().TakePass(pass), F::None);
    std::future<F> command;
    watch.onOutcome = [&](F outcome) {
        if (outcome != F::Timeout)
            return;
        command = std::async(std::launch::async, [&] {
            Buffer request(16), answer(16);
            request.PutU8(147);
            F why = F::None;
            link_.Transact(0, request, answer, GzpLink::kCommand, &why, *pass);
            return why;
        });
        // The command is under way; it cannot pass the lock held here.
        EXPECT_EQ(command.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
        link_.Gate().Close(F::NotIdentified);
    };
    EXPECT_FALSE(Send({0x02}, reply));
    unit_.join();
    ASSERT_TRUE(command.valid());
    EXPECT_EQ(command.get(), F::NotIdentified) << "held back by the gate the lost reply shut";
    watch.onOutcome = nullptr;

    EXPECT_FALSE(Send({0x03}, reply)) << "held back";
    Buffer overflowed(2);
    overflowed.PutU32(7);
    EXPECT_FALSE(link_.Transact(0, overflowed, reply, GzpLink::kCommand));
    link_.Watch(nullptr);
    link_.Gate().Open();
    EXPECT_FALSE(Send({0x04}, reply)) << "no watch: nobody answers, nobody is told";
    EXPECT_EQ(watch.outcomes, (std::vector<F>{F::None, F::Timeout}));
}

// The gate is tested as the request goes out, under the lock that orders the
// exchanges: a command waiting for another thread's exchange is refused when
// the gate shut meanwhile, though it was open when the command was called.
TEST_F(GzpLinkTest, TheGateIsTestedAsTheRequestGoesOut)
{
    std::atomic<bool> commandCalled{false};
    std::atomic<int> frames{0};
    Unit([&] {
        Bytes req;
        if (!peer_.ReadFrame(req, 2000))
            return;
        ++frames;
        while (!commandCalled)
            std::this_thread::yield();
        // Time for the command to reach the lock; the outcome does not
        // depend on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        link_.Gate().Close(LinkFailure::OtherUnit);
        peer_.Reply(req, {0x64});
        if (peer_.ReadFrame(req, 300))
            ++frames;
    });
    std::thread worker([&] {
        Buffer request(16), reply(16);
        request.PutU8(148);
        link_.Transact(0, request, reply, GzpLink::kCommand, nullptr, GatePass::Identify());
    });
    std::optional<CommandPass> pass;
    ASSERT_EQ(link_.Gate().TakePass(pass), LinkFailure::None);
    // The worker's exchange is on the wire before the command is called
    // (10 s, a cap against hanging).
    const auto onWire = Clock::now();
    while (frames == 0 && MsSince(onWire) < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(frames, 1) << "the worker's request never reached the unit in 10 s";
    commandCalled = true;
    Buffer request(16), reply(16);
    request.PutU8(147);
    LinkFailure why = LinkFailure::None;
    EXPECT_FALSE(link_.Transact(0, request, reply, GzpLink::kCommand, &why, *pass));
    EXPECT_EQ(why, LinkFailure::OtherUnit);
    worker.join();
    unit_.join();
    EXPECT_EQ(frames, 1) << "the command went out";
}

// A command raises the wait of its own thread's exchanges: while the GUI
// thread holds a raised wait, the worker's exchange with a silent unit still
// gives up after the reply wait, and the worker's next request follows.
TEST_F(GzpLinkTest, RaisedWaitIsTheRaisingThreadsOwn)
{
    constexpr int kRaisedMs = 60000;
    LinkTimeouts timeouts;
    timeouts.replyMs = 50;
    link_.SetTimeouts(timeouts);
    std::atomic<bool> nextSeen{false};
    Unit([&] {
        Bytes command, first, next;
        // The command's own request is answered well after the reply wait.
        if (!peer_.ReadFrame(command, 5000))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        peer_.Reply(command, {0x64});
        // Silent for the worker's requests: its next one can come only once
        // the first exchange has given up. Should the first wait as long as
        // the raised wait, the peer ends it with a late reply instead, which
        // the exchange takes as a success.
        if (!peer_.ReadFrame(first, 5000))
            return;
        nextSeen = peer_.ReadFrame(next, 10000);
        if (!nextSeen)
            peer_.Reply(first, {0x64});
    });

    std::promise<bool> raised;
    std::promise<void> done;
    std::thread command([&] {
        link_.SetTimeout(kRaisedMs);
        Buffer reply(4000);
        raised.set_value(Send({0x93}, reply));
        done.get_future().wait();
        link_.ResetTimeout();
    });
    const bool commandOk = raised.get_future().get();
    const int waitWhileRaised = link_.Timeout();
    Buffer reply(4000);
    LinkFailure why = LinkFailure::None;
    const bool firstOk = Send({0x01}, reply, GzpLink::kCommand, 0, &why);
    if (!firstOk)
        Send({0x02}, reply);
    // A reset of the worker's ends no raise of the command's.
    link_.ResetTimeout();
    const int waitAfterWorkersReset = link_.Timeout();
    done.set_value();
    command.join();
    unit_.join();

    EXPECT_TRUE(commandOk) << "the command's exchange waited the raised wait";
    EXPECT_EQ(waitWhileRaised, kRaisedMs);
    EXPECT_EQ(waitAfterWorkersReset, kRaisedMs);
    EXPECT_FALSE(firstOk) << "the worker's exchange waited the command's raised wait";
    EXPECT_EQ(why, LinkFailure::Timeout) << LinkFailureText(why);
    EXPECT_TRUE(nextSeen);
    EXPECT_EQ(link_.Timeout(), 50) << "the command's reset ended its raise";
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

// Each way an exchange can fail reaches the caller as its own reason, and
// a success clears whatever the caller's variable held.
TEST_F(GzpLinkTest, EachFailureTellsItsReason)
{
    struct Case {
        const char* name;
        std::function<void()> unit; // the peer's part; null: the peer stays silent
        Bytes payload;
        uint8_t type;
        LinkFailure expected;
    };
    auto answer = [this](std::function<void(const Bytes&)> with) {
        return [this, with] {
            Bytes req;
            if (peer_.ReadFrame(req, 2000))
                with(req);
        };
    };
    const Case cases[] = {
        {"matching reply",
         answer([this](const Bytes& req) { peer_.Reply(req, {0x64}); }),
         {0x01},
         GzpLink::kCommand,
         LinkFailure::None},
        {"only stale replies",
         answer([this](const Bytes& req) {
             peer_.Reply(req, {0x64}, -1);
             peer_.SendFrame({0xFE, 0x00, req[2]});
         }),
         {0x01},
         GzpLink::kCommand,
         LinkFailure::NoMatch},
        {"compressed reply that does not decode",
         answer([this](const Bytes& req) {
             peer_.Reply(req, {0x20, 0xFF, 0xFF});
         }),
         {0x01},
         GzpLink::kCompressed,
         LinkFailure::Undecodable},
        {"request too large for a frame", nullptr, Bytes(3999, 0x5A), GzpLink::kCommand, LinkFailure::RequestTooLarge},
        // Last: its request stays unread on the line.
        {"silent unit", nullptr, {0x01}, GzpLink::kCommand, LinkFailure::Timeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unit)
            Unit(c.unit);
        Buffer reply(4000);
        LinkFailure why = c.expected == LinkFailure::None ? LinkFailure::Timeout : LinkFailure::None;
        EXPECT_EQ(Send(c.payload, reply, c.type, 0, &why), c.expected == LinkFailure::None);
        EXPECT_EQ(why, c.expected) << LinkFailureText(why);
        if (unit_.joinable())
            unit_.join();
    }

    Buffer overflowed(2), reply(4000);
    overflowed.PutU32(7);
    LinkFailure why = LinkFailure::None;
    EXPECT_FALSE(link_.Transact(0, overflowed, reply, GzpLink::kCommand, &why));
    EXPECT_EQ(why, LinkFailure::RequestTooLarge) << "an overflowed request";

    Unit([this] {
        Bytes req;
        peer_.ReadFrame(req, 2000);
        peer_.Vanish();
    });
    link_.SetTimeout(10000);
    EXPECT_FALSE(Send({0x01}, reply, GzpLink::kCommand, 0, &why));
    EXPECT_EQ(why, LinkFailure::LineLost) << "the unit vanished mid-exchange";
    unit_.join();
    EXPECT_FALSE(Send({0x01}, reply, GzpLink::kCommand, 0, &why));
    EXPECT_EQ(why, LinkFailure::LineLost) << "the next exchange on the lost line";

    link_.Close();
    EXPECT_FALSE(Send({0x01}, reply, GzpLink::kCommand, 0, &why));
    EXPECT_EQ(why, LinkFailure::NotOpen) << "closed";
}

// A refused open keeps its cause for the line under the program's message;
// a later successful open clears it.
TEST_F(GzpLinkTest, RefusedOpenTellsItsCauseInPlainWords)
{
    char file[] = "/tmp/gzp-link-not-a-port-XXXXXX";
    const int fd = ::mkstemp(file);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const struct {
        const char* name;
        std::string path;
        std::string reason;
    } cases[] = {
        {"port held by another channel", peer_.Path(), "COM5 (" + peer_.Path() + ") is in use by another program."},
        {"no device at the path", "/nonexistent/ttyUSB9",
         "COM5 (/nonexistent/ttyUSB9) has no device: the adapter may be unplugged."},
        {"a plain file", file, "COM5 (" + std::string(file) + ") is not a serial port."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("PDU_COM5", c.path.c_str(), 1);
        GzpLink other;
        EXPECT_FALSE(other.Open(5, 115200));
        EXPECT_EQ(other.LastOpenReason(), c.reason);
    }
    GzpLink outside;
    EXPECT_FALSE(outside.Open(33, 115200));
    EXPECT_EQ(outside.LastOpenReason(), "COM33 has no device.");

    link_.Close();
    ::setenv("PDU_COM5", peer_.Path().c_str(), 1);
    GzpLink again;
    ::setenv("PDU_COM5", "/nonexistent/ttyUSB9", 1);
    ASSERT_FALSE(again.Open(5, 115200));
    ::setenv("PDU_COM5", peer_.Path().c_str(), 1);
    ASSERT_TRUE(again.Open(5, 115200)) << again.LastOpenError();
    EXPECT_EQ(again.LastOpenReason(), "");
    ::unsetenv("PDU_COM5");
    ::unlink(file);
}

} // namespace
