/*
 * Checks how TpzUser builds its requests and reads its replies, against a ScriptedUnit that
 * answers each request with the next scripted byte reply and logs every request it gets. The
 * fixture starts the unit, exports it as port 8 and opens the link on it. Each test then scripts
 * replies, calls TpzUser and checks either the outputs and LastFailure or the logged requests
 * through Sent(). Ok, Zeros, Cut and Filled build the replies: Ok puts the status byte first, Cut
 * drops the last byte, and Filled pads with a fixed byte.
 */
#include "Buffer.h"
#include "GzpLink.h"
#include "ScriptedUnit.h"
#include "TpzReadings.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Puts kStatusOk in front of the fields, so Ok({5}) is {kStatusOk, 5} and Ok() is a reply that
// holds only the status.
Bytes Ok(Bytes fields = {})
{
    fields.insert(fields.begin(), TpzUser::kStatusOk);
    return fields;
}

// A good status followed by n zero bytes, long enough for the method to parse, e.g. Zeros(1024)
// answers a full 1024-byte memory read.
Bytes Zeros(size_t n) { return Ok(Bytes(n, 0)); }

// A reply that holds only the unit's refused status and no fields.
const Bytes kRefused = {SimUnit::kRefusedStatus};

class TpzUserTest : public ::testing::Test {
protected:
    // The unit has to be started and exported as port 8 before the link can open that port; if
    // opening fails, LastOpenError explains why.
    void SetUp() override
    {
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(8);
        ASSERT_TRUE(link_.Open(8, 115200)) << link_.LastOpenError();
    }

    // Returns a copy of the unit's request log, so a test can take it before and after a call and
    // compare.
    std::vector<SimUnit::Request> Sent() const { return unit_.Log(); }

    ScriptedUnit unit_;
    GzpLink link_;
    // Declared after link_, so link_ is already constructed when user_ takes it; requests go to
    // address 0.
    TpzUser user_{link_, 0};
};

// Argument checks of the memory commands and of 171 refuse before anything
// is sent, and say so; the accepted limits do go out.
TEST_F(TpzUserTest, ArgumentChecksRefuseWithoutAnExchange)
{
    // 1100 bytes is more than the largest accepted read (1024) and the largest accepted write
    // (500), so every case stays inside the buffer.
    uint8_t area[1100] = {};
    struct Case {
        const char* name;
        std::function<bool(TpzUser&)> call;
        bool sent;
        Bytes reply;
    };
    // The limits as the cases trace them: a read may end at 31744 + 1024 = 32768 but not at 32769;
    // a read count must be 1..1024 and the offset must not be negative; a write may be 0..500
    // bytes (0 is sent), and 32500 + 300 is refused; Command171 takes n up to 19.
    const Case cases[] = {
        {"read 31744+1024", [&](TpzUser& u) { return u.ReadMemory(1, 31744, 1024, area); }, true, Zeros(1024)},
        {"read 31745+1024", [&](TpzUser& u) { return u.ReadMemory(1, 31745, 1024, area); }, false, {}},
        {"read count 0", [&](TpzUser& u) { return u.ReadMemory(1, 0, 0, area); }, false, {}},
        {"read count 1025", [&](TpzUser& u) { return u.ReadMemory(1, 0, 1025, area); }, false, {}},
        {"read offset -1", [&](TpzUser& u) { return u.ReadMemory(1, -1, 4, area); }, false, {}},
        {"write 0+500", [&](TpzUser& u) { return u.WriteMemory(0, 500, area); }, true, Ok()},
        {"write 0+0", [&](TpzUser& u) { return u.WriteMemory(0, 0, area); }, true, Ok()},
        {"write 0+501", [&](TpzUser& u) { return u.WriteMemory(0, 501, area); }, false, {}},
        {"write 32500+300", [&](TpzUser& u) { return u.WriteMemory(32500, 300, area); }, false, {}},
        {"write count -1", [&](TpzUser& u) { return u.WriteMemory(0, -1, area); }, false, {}},
        {"171 n 19", [&](TpzUser& u) { return u.Command171(true, 19); }, true, Ok()},
        {"171 n 20", [&](TpzUser& u) { return u.Command171(true, 20); }, false, {}},
    };
    // The log is cleared before each case, so it holds only that call's request; a case that is
    // refused before sending must leave the log empty and report BadArgument.
    for (const Case& c : cases) {
        unit_.ClearLog();
        unit_.Script({c.reply});
        EXPECT_EQ(c.call(user_), c.sent) << c.name;
        EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.name;
        if (!c.sent) {
            EXPECT_EQ(user_.LastFailure(), LinkFailure::BadArgument) << c.name;
        }
    }
}

// Request bytes after the frame header: the command byte, then the
// arguments little-endian.
TEST_F(TpzUserTest, RequestForms)
{
    TpzUser::Event event;
    int count = 0, newest = 0;
    uint16_t word = 0, w1 = 0, w2 = 0;
    uint32_t result = 0;
    float value = 0.0f;
    // These outputs only give the calls somewhere to write; the test checks the request bytes, not
    // the outputs.
    uint8_t bytes[16], extra[16], area[8] = {}, source[2] = {0xAA, 0xBB};
    TpzUnitConfig config;
    struct Case {
        const char* name;
        std::function<void(TpzUser&)> call;
        Bytes request;
    };
    // Worked bytes: flag 7 goes out as 1, the same as any true flag; offset 31744 = 0x7C00 goes as
    // 0x00 0x7C and count 1024 as 0x00 0x04; SetClock sends only the low 32 bits, so 0x123456789
    // goes as 0x89 0x67 0x45 0x23; Compute77 sends its 32-bit and 16-bit arguments, then two zero
    // bytes.
    const Case cases[] = {
        {"ReadMemory flag 7", [&](TpzUser& u) { u.ReadMemory(7, 31744, 1024, area); }, {25, 1, 0x00, 0x7C, 0x00, 0x04}},
        {"ReadMemory flag 0", [&](TpzUser& u) { u.ReadMemory(0, 1, 2, area); }, {25, 0, 1, 0, 2, 0}},
        {"WriteMemory", [&](TpzUser& u) { u.WriteMemory(3, 2, source); }, {26, 3, 0, 2, 0, 0xAA, 0xBB}},
        {"ClearAlarms", [&](TpzUser& u) { u.ClearAlarms(); }, {139}},
        {"ResetEnergy", [&](TpzUser& u) { u.ResetEnergy(); }, {147}},
        {"CommitConfig", [&](TpzUser& u) { u.CommitConfig(); }, {42}},
        {"Restart", [&](TpzUser& u) { u.Restart(); }, {50, 0x34, 0x12, 0xFE, 0x5A}},
        {"GuardedCommand72", [&](TpzUser& u) { u.GuardedCommand72(); }, {72, 0x34, 0x12, 0xFE, 0x5A}},
        {"GuardedCommand73", [&](TpzUser& u) { u.GuardedCommand73(); }, {73, 0x34, 0x12, 0xFE, 0x5A}},
        {"GuardedCommand167", [&](TpzUser& u) { u.GuardedCommand167(); }, {167, 0x34, 0x12, 0xFE, 0x5A}},
        {"SetClock low 32 bits", [&](TpzUser& u) { u.SetClock(0x123456789LL); }, {141, 0x89, 0x67, 0x45, 0x23}},
        {"GetEventLogInfo", [&](TpzUser& u) { u.GetEventLogInfo(0, count, newest); }, {17, 0}},
        {"GetEventLogEntry", [&](TpzUser& u) { u.GetEventLogEntry(0, 0x1234, event); }, {19, 0, 0x34, 0x12}},
        {"ClearEventLog", [&](TpzUser& u) { u.ClearEventLog(0); }, {20, 0}},
        {"AddEvent", [&](TpzUser& u) { u.AddEvent(0, 1, 2, 3); }, {18, 0, 1, 0, 2, 0, 3, 0}},
        {"ReadUnitConfig", [&](TpzUser& u) { u.ReadUnitConfig(0, config); }, {32, 0}},
        {"ReadCpldRegister", [&](TpzUser& u) { u.ReadCpldRegister(0, word); }, {162, 0}},
        {"WriteCpldRegister", [&](TpzUser& u) { u.WriteCpldRegister(1, 0xE90C); }, {163, 1, 0x0C, 0xE9}},
        {"Compute77", [&](TpzUser& u) { u.Compute77(0x01020304, 0xABCD, result); }, {77, 4, 3, 2, 1, 0xCD, 0xAB, 0, 0}},
        {"Command171", [&](TpzUser& u) { u.Command171(true, 19); }, {171, 1, 19}},
        {"ReadChunk151",
         [&](TpzUser& u) {
             // The position argument is passed by reference; 0x0102 goes out low byte first as
             // 0x02 0x01.
             uint16_t position = 0x0102;
             u.ReadChunk151(9, 4, position, value, word, bytes);
         },
         {151, 9, 4, 0x02, 0x01}},
        {"ReadChunk152", [&](TpzUser& u) { u.ReadChunk152(1, 4, true, w1, value, w2, bytes, extra); }, {152, 1, 4, 1}},
        {"GetReadings",
         [&](TpzUser& u) {
             TpzReadings r;
             u.GetReadings(r);
         },
         {132}},
        {"GetEnergy", [&](TpzUser& u) { u.GetEnergy(value); }, {142}},
        {"GetSchemaVersion", [&](TpzUser& u) { u.GetSchemaVersion(word); }, {148}},
        {"GetRunState", [&](TpzUser& u) { u.GetRunState(word, result); }, {71}},
    };
    // Each call gets Zeros(64), so parsing the reply cannot fail the case; the case checks that
    // exactly one kCommand frame was sent and compares its payload.
    for (const Case& c : cases) {
        unit_.ClearLog();
        unit_.Script({Zeros(64)});
        c.call(user_);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].type, GzpLink::kCommand) << c.name;
        EXPECT_EQ(sent[0].payload, c.request) << c.name;
    }
}

TEST_F(TpzUserTest, EventEntryTakesTheRequestedIndex)
{
    // The reply carries id 7, the 32-bit time bytes 0x10 0 0 0x80, then param1 1 and param2 2. It
    // holds no index, so event.index must be the 42 that was asked for.
    unit_.Script({Ok({7, 0, 0x10, 0, 0, 0x80, 1, 0, 2, 0})});
    TpzUser::Event event;
    ASSERT_TRUE(user_.GetEventLogEntry(0, 42, event));
    EXPECT_EQ(event.index, 42);
    EXPECT_EQ(event.id, 7);
    EXPECT_EQ(event.time, int64_t(0x80000010u)); // unsigned seconds, upper half zero
    EXPECT_EQ(event.param1, 1);
    EXPECT_EQ(event.param2, 2);
}

TEST_F(TpzUserTest, FirmwareInfoAndVersion)
{
    // Two replies taken in order. The info reply has a 16-bit length, 4 name bytes, then four
    // 16-bit words. The version reply has length 3 and the text "V5 ", which the test expects back
    // as "V5" without the trailing space.
    unit_.Script({Ok({4, 0, 'K', 'T', 'P', 'Z', 1, 0, 2, 0, 34, 0, 9, 0}), Ok({3, 0, 'V', '5', ' '})});
    std::string name;
    uint16_t w1 = 0, w2 = 0, build = 0, hardware = 0;
    ASSERT_TRUE(user_.GetFirmwareInfo(name, w1, w2, build, hardware));
    EXPECT_EQ(name, "KTPZ");
    EXPECT_EQ(w1, 1);
    EXPECT_EQ(w2, 2);
    EXPECT_EQ(build, 34);
    EXPECT_EQ(hardware, 9);
    std::string version;
    ASSERT_TRUE(user_.GetFirmwareVersion(version));
    EXPECT_EQ(version, "V5");
}

// Replies that refuse, are empty, or end before the fields a method reads:
// the method fails and leaves its output alone.
TEST_F(TpzUserTest, RefusedEmptyAndShortRepliesFail)
{
    struct Case {
        const char* name;
        Bytes reply;
    };
    // "other status" carries two bytes of data, but its status byte is not kStatusOk, so the data
    // must not be used. "one byte short" gives one byte where the CPLD word needs two.
    const Case cases[] = {
        {"refused", kRefused}, {"other status", {'e', 0x34, 0x12}}, {"empty", {}},
        {"status only", Ok()}, {"one byte short", Ok({0x34})},
    };
    for (const Case& c : cases) {
        // Three copies, one for each of the three calls below.
        unit_.Script({c.reply, c.reply, c.reply});
        // Sentinel values: a failing call must leave them as they were. The schema output is not
        // checked.
        uint16_t word = 0xBEEF;
        EXPECT_FALSE(user_.ReadCpldRegister(0, word)) << c.name;
        EXPECT_EQ(word, 0xBEEF) << c.name;
        int64_t time = 77;
        EXPECT_FALSE(user_.GetClock(time)) << c.name;
        EXPECT_EQ(time, 77) << c.name;
        uint16_t schema = 3;
        EXPECT_FALSE(user_.GetSchemaVersion(schema)) << c.name;
    }
    // All-ones time bytes are read as unsigned, giving 4294967295 and not -1.
    unit_.Script({Ok({0xFF, 0xFF, 0xFF, 0xFF})});
    int64_t time = 0;
    ASSERT_TRUE(user_.GetClock(time));
    EXPECT_EQ(time, 4294967295LL);
}

// Counts and lengths announced by the unit are bounded by what the reply
// holds and by what the caller gave room for.
TEST_F(TpzUserTest, AnnouncedCountsAreBounded)
{
    // capacity goes in as the room in values and comes back as the number read. For a count of 2
    // it becomes 2, and values[2] keeps its 9.
    uint32_t values[4] = {9, 9, 9, 9};
    int capacity = 4;
    unit_.Script({Ok({2, 0, 1, 0, 0, 0, 2, 0, 0, 0})});
    ASSERT_TRUE(user_.ReadList180(capacity, values));
    EXPECT_EQ(capacity, 2);
    EXPECT_EQ(values[0], 1u);
    EXPECT_EQ(values[1], 2u);
    EXPECT_EQ(values[2], 9u);

    Bytes six = {6, 0};
    for (uint8_t v = 1; v <= 6; ++v)
        six.insert(six.end(), {v, 0, 0, 0});
    // The unit announces 6 values but there is room for only 4: the call still succeeds, reads the
    // first four and reports 4.
    capacity = 4;
    unit_.Script({Ok(six)});
    ASSERT_TRUE(user_.ReadList180(capacity, values));
    EXPECT_EQ(capacity, 4);
    EXPECT_EQ(values[3], 4u);

    capacity = 4;
    // An announced count of 0xFFFF with a single value behind it fails instead of reading past the
    // reply.
    unit_.Script({Ok({0xFF, 0xFF, 1, 0, 0, 0})});
    EXPECT_FALSE(user_.ReadList180(capacity, values));

    // One pair is announced for room of three: pair 0 is read and the entries behind it are set to
    // 0, which is why first[2] and second[1] are 0 and not 7.
    uint32_t first[3] = {7, 7, 7}, second[3] = {7, 7, 7};
    unit_.Script({Ok({1, 0, 5, 0, 0, 0, 6, 0, 0, 0})});
    ASSERT_TRUE(user_.ReadPairs62(3, first, second));
    EXPECT_EQ(first[0], 5u);
    EXPECT_EQ(second[0], 6u);
    EXPECT_EQ(first[2], 0u);
    EXPECT_EQ(second[1], 0u);
    // 0x03E8 = 1000 pairs announced against room for 3 fails.
    unit_.Script({Ok({0xE8, 0x03, 5, 0, 0, 0, 6, 0, 0, 0})});
    EXPECT_FALSE(user_.ReadPairs62(3, first, second));

    std::string text = "old";
    // A text length of 0xFFFF with two bytes behind it fails.
    unit_.Script({Ok({0xFF, 0xFF, 'A', 'B'})});
    EXPECT_FALSE(user_.GetFirmwareVersion(text));

    uint16_t words[3] = {};
    // Three words are asked for but the reply holds two, so the call fails.
    unit_.Script({Ok({1, 0, 2, 0})});
    EXPECT_FALSE(user_.ReadWords70(0x1000, 3, words));

    uint32_t dwords[2] = {5, 5};
    // Only one of the two dwords is present; the call fails and dwords[1] keeps its 5.
    unit_.Script({Ok({1, 0, 0, 0})});
    EXPECT_FALSE(user_.ReadDwords158(0, 0, 2, dwords));
    EXPECT_EQ(dwords[1], 5u);
}

TEST_F(TpzUserTest, Chunk152SecondAreaIsOptional)
{
    // w1 = 0x11, the float bytes 00 00 80 3F (expected as 1.0f), w2 = 0x22, then the four bytes
    // "abcd"; the optional 16-byte area comes after these.
    const Bytes head = {0x11, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x22, 0x00, 'a', 'b', 'c', 'd'};
    Bytes withExtra = head;
    for (uint8_t i = 0; i < 16; ++i)
        withExtra.push_back(uint8_t(0xE0 + i));
    // head without its last byte, so the required first area is cut.
    Bytes cut(head.begin(), head.end() - 1);
    unit_.Script({Ok(head), Ok(withExtra), Ok(cut)});

    uint16_t w1 = 0, w2 = 0;
    float value = 0.0f;
    uint8_t bytes[4] = {}, extra[16];
    // 0xEE fill, so the zeroing done when the second area is absent can be seen.
    std::memset(extra, 0xEE, sizeof extra);
    ASSERT_TRUE(user_.ReadChunk152(0, 4, false, w1, value, w2, bytes, extra));
    EXPECT_EQ(w1, 0x11);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(w2, 0x22);
    EXPECT_EQ(std::string(bytes, bytes + 4), "abcd");
    for (uint8_t b : extra)
        EXPECT_EQ(b, 0);

    // The second reply carries the 16 extra bytes 0xE0..0xEF, and they are copied into extra.
    ASSERT_TRUE(user_.ReadChunk152(0, 4, false, w1, value, w2, bytes, extra));
    EXPECT_EQ(extra[0], 0xE0);
    EXPECT_EQ(extra[15], 0xEF);

    // Reset to 0 so that a failed call which still wrote 0x11 would show.
    w1 = 0;
    EXPECT_FALSE(user_.ReadChunk152(0, 4, false, w1, value, w2, bytes, extra));
    EXPECT_EQ(w1, 0);
}

TEST_F(TpzUserTest, DumpIsHandedOutOnlyOnSuccess)
{
    // On success ReadDump155 hands back a new Buffer holding the reply's fields, and the caller
    // deletes it. After a refusal dump must come back as nullptr, not as the pointer already
    // deleted.
    unit_.Script({Ok({1, 2, 3}), kRefused});
    Buffer* dump = nullptr;
    ASSERT_TRUE(user_.ReadDump155(dump));
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ(dump->Readable(), 3);
    EXPECT_EQ(dump->GetU8(), 1);
    delete dump;
    EXPECT_FALSE(user_.ReadDump155(dump));
    EXPECT_EQ(dump, nullptr);
}

TEST_F(TpzUserTest, CommitRaisesTheWaitAndRestores250)
{
    // The wait the channel runs the commit with, seen while it is in flight.
    std::atomic<int> commitWait{0};
    // The hook runs while the request is being handled, so it records the wait in force during the
    // commit exchange.
    unit_.OnRequest([&](const SimUnit::Request& r) {
        if (!r.payload.empty() && r.payload[0] == TpzUser::kCommitConfig)
            commitWait = link_.Timeout();
    });
    unit_.Script({Ok()});
    // The wait is set to 3000 beforehand, but after the commit it is 250, not 3000: the previous
    // value is not put back, on success or on refusal.
    link_.SetTimeout(3000);
    EXPECT_TRUE(user_.CommitConfig());
    EXPECT_EQ(commitWait, 10000);
    EXPECT_EQ(link_.Timeout(), 250);

    unit_.Script({kRefused});
    link_.SetTimeout(3000);
    commitWait = 0;
    EXPECT_FALSE(user_.CommitConfig());
    EXPECT_EQ(commitWait, 10000);
    EXPECT_EQ(link_.Timeout(), 250);
    unit_.OnRequest(nullptr);

    // A commit answered later than the reply wait still succeeds: the
    // commit waits with its own, longer wait.
    LinkTimeouts shortened;
    // With separate timeouts, a commit answered after 100 ms succeeds under its 2000 ms wait even
    // though replies wait only 20 ms. Afterwards the link is back on replyMs (20), not 250.
    shortened.replyMs = 20;
    shortened.commitMs = 2000;
    link_.SetTimeouts(shortened);
    SimUnit::Faults slow;
    slow.delay = 1;
    slow.delayMs = 100;
    unit_.InjectFaults(TpzUser::kCommitConfig, slow);
    unit_.Script({Ok()});
    EXPECT_TRUE(user_.CommitConfig());
    EXPECT_EQ(link_.Timeout(), 20);
    // The default timeouts are restored; ResetConfig, like the commit, leaves the wait at 250.
    link_.SetTimeouts(LinkTimeouts());

    unit_.Script({Ok()});
    link_.SetTimeout(1000);
    EXPECT_TRUE(user_.ResetConfig());
    EXPECT_EQ(link_.Timeout(), 250);
}

// A request that overflows the 4000-byte request buffer is never sent (the
// channel would otherwise send what was readable of it).
TEST_F(TpzUserTest, OversizedRequestFailsBeforeSending)
{
    // 3000 words are 6000 bytes, more than the 4000-byte request buffer.
    std::vector<uint16_t> words(3000, 0x1111);
    bool result = false;
    unit_.Script({Ok({1}), Ok({1}), Ok()});
    EXPECT_FALSE(user_.WriteWords75(0, uint16_t(words.size()), words.data(), result));
    EXPECT_FALSE(user_.WriteWords85(0, uint16_t(words.size()), words.data(), result));
    TpzUnitConfig config;
    // 900 characters in every alarm name makes the config record too large for one request.
    for (std::string& name : config.AlarmNames)
        name.assign(900, 'n');
    EXPECT_FALSE(user_.WriteUnitConfig(config));
    EXPECT_TRUE(Sent().empty());

    // The largest form that fits one frame does go out.
    EXPECT_TRUE(user_.WriteWords75(0, 1994, words.data(), result));
    EXPECT_TRUE(result);
    ASSERT_EQ(Sent().size(), 1u);
    // Command byte, 4 bytes, 2 bytes, then the words: 1 + 4 + 2 + 3988 = 3995 bytes of payload.
    EXPECT_EQ(Sent()[0].payload.size(), 1u + 4 + 2 + 2 * 1994);
}

// The whole reply but for its last byte.
Bytes Cut(Bytes reply)
{
    reply.pop_back();
    return reply;
}

// A reply of n bytes after the status, each 0x41 (every float 12.1).
Bytes Filled(size_t n) { return Ok(Bytes(n, 0x41)); }

// Every command of TPZ's own whose reply has fields, answered with its reply
// cut inside the last field: the call fails as a short reply, and every
// output keeps the value it had, although the fields before the cut were
// whole. (The shared commands are the request core's and tested with it.)
TEST_F(TpzUserTest, ACutShortReplyLeavesEveryOutputAsItWas)
{
    Buffer record(4000);
    ASSERT_TRUE(PutTpzUnitConfig(record, SampleTpzUnitConfig()));
    // The sample config written as a record, behind a good status, gives a full reply for command
    // 32 that can then be cut.
    const Bytes configReply = Ok(Bytes(record.ReadAt(0), record.ReadAt(0) + record.Readable()));
    struct Case {
        int command;
        // Calls the command on outputs set beforehand; true when each kept
        // its value.
        std::function<bool(TpzUser&)> call;
        Bytes reply;
    };
    // Each reply is one byte short of its full form, so every field before the last is whole and
    // only the last one is broken.
    const Case cases[] = {
        {10,
         [](TpzUser& u) {
             uint16_t table[TpzUser::kWordTableRows][TpzUser::kWordTableColumns];
             for (auto& row : table)
                 for (uint16_t& value : row)
                     value = 9;
             u.ReadWordTable(table);
             return table[0][0] == 9 && table[10][14] == 9;
         },
         Cut(Filled(2 * TpzUser::kWordTableRows * TpzUser::kWordTableColumns))},
        {17,
         [](TpzUser& u) {
             int count = 1, newest = 2;
             u.GetEventLogInfo(0, count, newest);
             return count == 1 && newest == 2;
         },
         Cut(Ok({5, 0, 9, 0}))},
        {25,
         [](TpzUser& u) {
             uint8_t area[4] = {9, 9, 9, 9};
             u.ReadMemory(0, 0, 4, area);
             return area[0] == 9 && area[3] == 9;
         },
         Cut(Ok({1, 2, 3, 4}))},
        {32,
         [](TpzUser& u) {
             TpzUnitConfig config;
             config.UnitName = "old";
             config.KvaRating = 9;
             u.ReadUnitConfig(0, config);
             return config.UnitName == "old" && config.KvaRating == 9;
         },
         Cut(configReply)},
        {132,
         [](TpzUser& u) {
             TpzReadings readings;
             readings.Frequency = 60.0;
             readings.Vln[0] = 120.0;
             u.GetReadings(readings);
             return readings.Frequency == 60.0 && readings.Vln[0] == 120.0;
         },
         Cut(Filled(TpzReadings::kWireSize))},
        {142,
         [](TpzUser& u) {
             float kwh = 9.5f;
             u.GetEnergy(kwh);
             return kwh == 9.5f;
         },
         Cut(Filled(4))},
        // Cut inside the first area; the second one is optional.
        {152,
         [](TpzUser& u) {
             uint16_t word1 = 9, word2 = 9;
             float value = 9.5f;
             uint8_t bytes[4] = {9, 9, 9, 9}, extra[16];
             std::memset(extra, 9, sizeof extra);
             u.ReadChunk152(0, 4, false, word1, value, word2, bytes, extra);
             return word1 == 9 && value == 9.5f && word2 == 9 && bytes[0] == 9 && extra[0] == 9;
         },
         Cut(Ok({1, 0, 0, 0, 0x80, 0x3F, 2, 0, 'a', 'b', 'c', 'd'}))},
        {157,
         [](TpzUser& u) {
             TpzUser::Record157 record;
             record.value = 9.5f;
             record.word = 9;
             u.ReadRecord157(false, record);
             // values[0] is not set beforehand, so it must still be 0.0 after the failed call.
             return record.value == 9.5f && record.word == 9 && record.values[0] == 0.0;
         },
         Cut(Filled(4 + 1 + 4 + 11 * 4))},
        {158,
         [](TpzUser& u) {
             uint32_t values[2] = {9, 9};
             u.ReadDwords158(0, 0, 2, values);
             return values[0] == 9 && values[1] == 9;
         },
         Cut(Filled(2 * 4))},
        {161,
         [](TpzUser& u) {
             uint16_t word = 9;
             bool flag = false;
             u.ReadWordFlag161(word, flag);
             return word == 9 && !flag;
         },
         Cut(Ok({1, 0, 1}))},
        {162,
         [](TpzUser& u) {
             uint16_t value = 9;
             u.ReadCpldRegister(0, value);
             return value == 9;
         },
         Cut(Ok({1, 2}))},
        {164,
         [](TpzUser& u) {
             float value = 9.5f;
             u.ReadFloat164(value);
             return value == 9.5f;
         },
         Cut(Filled(4))},
    };
    for (const Case& c : cases) {
        // The command number is traced, so a failure names the case; the failure must be BadReply,
        // not a refusal.
        SCOPED_TRACE(c.command);
        unit_.Script({c.reply});
        EXPECT_TRUE(c.call(user_)) << "an output changed";
        EXPECT_EQ(user_.LastFailure(), LinkFailure::BadReply);
    }
}

TEST_F(TpzUserTest, UnitAddressIsAlwaysAskedOfAddressZero)
{
    // A TpzUser for address 5 on the same link; its requests go to the same scripted unit.
    TpzUser other(link_, 5);
    unit_.Script({Ok({5}), Ok({0, 0})});
    uint8_t address = 0;
    ASSERT_TRUE(other.GetUnitAddress(address));
    EXPECT_EQ(address, 5);
    uint16_t schema = 0;
    EXPECT_TRUE(other.GetSchemaVersion(schema));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // GetUnitAddress is sent to address 0 even though this TpzUser uses address 5, while
    // GetSchemaVersion goes to 5.
    EXPECT_EQ(sent[0].address, 0);
    EXPECT_EQ(sent[1].address, 5);
}

} // namespace
