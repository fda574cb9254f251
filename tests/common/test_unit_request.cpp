// The request core both unit families share: status check, short replies and
// the commands whose forms are the same in both families, whose outputs
// change only on success.
#include "ByteTextRecord.h"
#include "GzpLink.h"
#include "PortSettings.h"
#include "ScriptedUnit.h"
#include "UnitRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The core alone, without a family's commands.
class Request : public UnitRequest {
public:
    using UnitRequest::UnitRequest;
};

// Each test starts the scripted unit and exports it under 9, the number that link_.Open then uses
// at 115200. Every request goes out over a real channel and is logged by the unit.
class UnitRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(9);
        // If the open fails, the link's last open error is printed with the assertion.
        ASSERT_TRUE(link_.Open(9, 115200)) << link_.LastOpenError();
    }

    ScriptedUnit unit_;
    GzpLink link_;
    // request_ is declared after link_, so the link exists when request_ takes it. The 3 is the
    // address that the log checks expect on every request.
    Request request_{link_, 3};
};

TEST_F(UnitRequestTest, EventLogEntryIsFilledOnlyOnSuccess)
{
    struct Case {
        const char* name;
        std::vector<Bytes> replies; // empty: the unit does not answer
        bool ok;
        LinkFailure failure;
    };
    // After the 0x64 status byte, the fields are read low byte first: 34 12 gives id 0x1234, the
    // next four bytes give time 0xF2345678, then come param1 0x000B and param2 0x000D.
    const Bytes full = {0x64, 0x34, 0x12, 0x78, 0x56, 0x34, 0xF2, 0x0B, 0x00, 0x0D, 0x00};
    // The last case runs after failures, so a failure left over from them would show in
    // LastFailure.
    const Case cases[] = {
        {"whole entry", {full}, true, LinkFailure::None},
        {"left-over bytes ignored",
         {Bytes{0x64, 0x34, 0x12, 0x78, 0x56, 0x34, 0xF2, 0x0B, 0x00, 0x0D, 0x00, 0xEE}},
         true,
         LinkFailure::None},
        {"ends inside param2", {Bytes(full.begin(), full.end() - 1)}, false, LinkFailure::BadReply},
        {"status only", {Bytes{0x64}}, false, LinkFailure::BadReply},
        {"refused",
         {Bytes{0x3F, 0x34, 0x12, 0x78, 0x56, 0x34, 0xF2, 0x0B, 0x00, 0x0D, 0x00}},
         false,
         LinkFailure::Refused},
        {"empty reply", {Bytes{}}, false, LinkFailure::BadReply},
        {"no reply", {}, false, LinkFailure::Timeout},
        {"whole entry after a failure", {full}, true, LinkFailure::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty script leaves the request unanswered, and the call ends as Timeout.
        if (c.replies.empty())
            unit_.Script({});
        else
            unit_.Script({c.replies[0]});
        unit_.ClearLog();
        // The outputs are preset to 1 to 5, so a failed call can be seen to have left them alone.
        UnitRequest::Event event;
        event.index = 1;
        event.id = 2;
        event.time = 3;
        event.param1 = 4;
        event.param2 = 5;
        EXPECT_EQ(request_.GetEventLogEntry(2, 0x0107, event), c.ok);
        EXPECT_EQ(request_.LastFailure(), c.failure) << LinkFailureText(request_.LastFailure());
        // Every case, the unanswered one included, sends exactly one request.
        ASSERT_EQ(unit_.Log().size(), 1u);
        EXPECT_EQ(unit_.Log()[0].address, 3);
        // Command 19, then the first argument 2, then index 0x0107 low byte first.
        EXPECT_EQ(unit_.Log()[0].payload, (Bytes{19, 2, 0x07, 0x01}));
        if (c.ok) {
            EXPECT_EQ(event.index, 0x0107) << "the index asked for";
            EXPECT_EQ(event.id, 0x1234);
            EXPECT_EQ(event.time, int64_t(0xF2345678)) << "unsigned seconds, upper half zero";
            EXPECT_EQ(event.param1, 0x000B);
            EXPECT_EQ(event.param2, 0x000D);
        } else {
            EXPECT_EQ(event.index, 1);
            EXPECT_EQ(event.id, 2);
            EXPECT_EQ(event.time, 3);
            EXPECT_EQ(event.param1, 4);
            EXPECT_EQ(event.param2, 5);
        }
    }
}

TEST_F(UnitRequestTest, EventLogInfoAndTheCommandsWithoutReplyFields)
{
    uint16_t count = 9, newest = 9;
    // count is whole, but newest has only one of its two bytes, so the call fails and both outputs
    // stay 9.
    unit_.Script({Bytes{0x64, 0x00, 0x02, 0xFF}});
    EXPECT_FALSE(request_.GetEventLogInfo(1, count, newest)) << "newest index cut";
    EXPECT_EQ(count, 9);
    EXPECT_EQ(newest, 9);

    // The three replies are taken in order by the three calls below. The last two hold only the
    // status byte, because AddEvent and ClearEventLog read no fields.
    unit_.Script({Bytes{0x64, 0x00, 0x02, 0xFF, 0xFF}, Bytes{0x64}, Bytes{0x64}});
    unit_.ClearLog();
    ASSERT_TRUE(request_.GetEventLogInfo(1, count, newest));
    // 00 02, read low byte first, gives 0x0200 = 512; FF FF gives 65535.
    EXPECT_EQ(count, 512);
    EXPECT_EQ(newest, 65535);
    EXPECT_TRUE(request_.AddEvent(0, 0x0102, 0x0304, 0x0506));
    EXPECT_TRUE(request_.ClearEventLog(2));
    const std::vector<SimUnit::Request> sent = unit_.Log();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].payload, (Bytes{17, 1}));
    // Each 16-bit argument follows the command byte and argument 0, low byte first, so 0x0102 goes
    // out as 02 01.
    EXPECT_EQ(sent[1].payload, (Bytes{18, 0, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05}));
    EXPECT_EQ(sent[2].payload, (Bytes{20, 2}));
}

// The whole reply but for its last byte.
Bytes Cut(Bytes reply)
{
    // The reply is taken by value, so the cut is made on a copy.
    reply.pop_back();
    return reply;
}

// Every command here whose reply has fields, answered with its reply cut
// inside the last field: the call fails as a short reply, and every output
// keeps the value it had, although the fields before the cut were whole.
TEST_F(UnitRequestTest, ACutShortReplyLeavesEveryOutputAsItWas)
{
    // Each case pairs a command number, used only in the trace, with a call on preset outputs and
    // a reply that is one byte short.
    struct Case {
        int command;
        // Calls the command on outputs set beforehand; true when each kept
        // its value.
        std::function<bool(Request&)> call;
        Bytes reply;
    };
    const Case cases[] = {
        {17,
         [](Request& r) {
             // The cut falls inside newest, after count is already whole.
             uint16_t count = 1, newest = 2;
             r.GetEventLogInfo(0, count, newest);
             return count == 1 && newest == 2;
         },
         Cut({0x64, 5, 0, 9, 0})},
        {19,
         [](Request& r) {
             UnitRequest::Event event;
             event.id = 1;
             event.time = 2;
             event.param1 = 3;
             r.GetEventLogEntry(0, 4, event);
             // index and param2 are not preset, so the check expects 0 for them, not the 4 that
             // was asked for and not any reply field.
             return event.index == 0 && event.id == 1 && event.time == 2 && event.param1 == 3 && event.param2 == 0;
         },
         Cut({0x64, 7, 0, 1, 2, 3, 4, 5, 0, 6, 0})},
        {60,
         [](Request& r) {
             // The reply holds a 16-bit word and then a 32-bit value, and the cut falls in the
             // value.
             uint16_t word = 7;
             uint32_t value = 8;
             r.Read60(word, value);
             return word == 7 && value == 8;
         },
         Cut({0x64, 1, 0, 2, 0, 0, 0})},
        {61,
         [](Request& r) {
             std::string text = "old";
             r.ReadString61(1, text);
             return text == "old";
         },
         Cut({0x64, 2, 0, 'A', 'B'})},
        {62,
         [](Request& r) {
             uint32_t first[2] = {9, 9}, second[2] = {9, 9};
             r.ReadPairs62(2, first, second);
             return first[0] == 9 && second[0] == 9 && first[1] == 9 && second[1] == 9;
         },
         Cut({0x64, 2, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0})},
        {70,
         [](Request& r) {
             uint16_t words[2] = {9, 9};
             r.ReadWords70(0x1000, 2, words);
             return words[0] == 9 && words[1] == 9;
         },
         Cut({0x64, 1, 0, 2, 0})},
        {71,
         [](Request& r) {
             uint16_t state = 7;
             uint32_t value = 8;
             r.GetRunState(state, value);
             return state == 7 && value == 8;
         },
         Cut({0x64, 0x11, 0x11, 1, 0, 0, 0})},
        {75,
         [](Request& r) {
             const uint16_t words[1] = {5};
             // For write commands, the bool result is preset to true and must stay true when the
             // reply ends before its result byte.
             bool result = true;
             r.WriteWords75(0, 1, words, result);
             return result;
         },
         Cut({0x64, 1})},
        {76,
         [](Request& r) {
             bool result = true;
             r.Command76(1, result);
             return result;
         },
         Cut({0x64, 1})},
        {77,
         [](Request& r) {
             // The reply's four bytes lose their last one, so no result is formed and result keeps
             // its 9.
             uint32_t result = 9;
             r.Compute77(1, 2, result);
             return result == 9;
         },
         Cut({0x64, 1, 2, 3, 4})},
        {78,
         [](Request& r) {
             uint16_t a = 7, c = 7;
             uint32_t b = 7;
             r.Read78(a, b, c);
             return a == 7 && b == 7 && c == 7;
         },
         Cut({0x64, 1, 0, 2, 0, 0, 0, 3, 0})},
        {79,
         [](Request& r) {
             uint8_t address = 9;
             r.GetUnitAddress(address);
             return address == 9;
         },
         Cut({0x64, 5})},
        {80,
         [](Request& r) {
             std::string version = "old";
             r.GetFirmwareVersion(version);
             return version == "old";
         },
         Cut({0x64, 2, 0, 'V', '5'})},
        {80,
         [](Request& r) {
             // This is the same command 80 as GetFirmwareVersion, read with the longer field list
             // that this call expects.
             std::string name = "old";
             uint16_t word1 = 9, word2 = 9, build = 9, hardware = 9;
             r.GetFirmwareInfo(name, word1, word2, build, hardware);
             return name == "old" && word1 == 9 && word2 == 9 && build == 9 && hardware == 9;
         },
         Cut({0x64, 2, 0, 'Q', 'V', 1, 0, 2, 0, 3, 0, 4, 0})},
        {81,
         [](Request& r) {
             uint32_t a = 9, b = 9;
             r.Read81(0, a, b);
             return a == 9 && b == 9;
         },
         Cut({0x64, 1, 0, 0, 0, 2, 0, 0, 0})},
        {82,
         [](Request& r) {
             // The reply holds four 4-byte values and then four 4-byte words. The cut falls in the
             // last word, so even the whole values must stay out of values.
             double values[4] = {9, 9, 9, 9};
             uint32_t words[4] = {9, 9, 9, 9};
             r.Read82(0, values, words);
             for (int i = 0; i < 4; ++i)
                 if (values[i] != 9 || words[i] != 9)
                     return false;
             return true;
         },
         Cut({0x64, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F,
              1,    0, 0, 0,    2,    0, 0, 0,    3,    0, 0, 0,    4,    0, 0, 0})},
        {85,
         [](Request& r) {
             const uint16_t words[1] = {5};
             bool result = true;
             r.WriteWords85(0, 1, words, result);
             return result;
         },
         Cut({0x64, 1})},
        {138,
         [](Request& r) {
             bool on = true;
             r.GetFlag138(0, on);
             return on;
         },
         Cut({0x64, 1})},
        {140,
         [](Request& r) {
             int64_t time = 77;
             r.GetClock(time);
             return time == 77;
         },
         Cut({0x64, 1, 2, 3, 4})},
        {148,
         [](Request& r) {
             uint16_t schema = 9;
             r.GetSchemaVersion(schema);
             return schema == 9;
         },
         Cut({0x64, 5, 0})},
        {149,
         [](Request& r) {
             bool on = true;
             r.GetAutoZero(on);
             return on;
         },
         Cut({0x64, 1})},
        {151,
         [](Request& r) {
             // position is preset to 0x0102, so a partial read of the first field would show.
             uint16_t position = 0x0102, word = 9;
             float value = 9.5f;
             uint8_t bytes[2] = {7, 7};
             r.ReadChunk151(0, 2, position, value, word, bytes);
             return position == 0x0102 && value == 9.5f && word == 9 && bytes[0] == 7 && bytes[1] == 7;
         },
         Cut({0x64, 3, 0, 0, 0, 0x80, 0x3F, 4, 0, 'a', 'b'})},
        {151,
         [](Request& r) {
             uint16_t position = 0x0102, word = 9;
             float value = 9.5f;
             // With a count of 0, a null bytes pointer is passed and the reply has no byte field,
             // so the cut falls in word.
             r.ReadChunk151(0, 0, position, value, word, nullptr);
             return position == 0x0102 && value == 9.5f && word == 9;
         },
         Cut({0x64, 3, 0, 0, 0, 0x80, 0x3F, 4, 0})},
        {166,
         [](Request& r) {
             // The reply is the status byte followed by the same 22 bytes that the records test
             // checks, cut in the last port's spare field.
             PortSettings settings;
             settings.address = 9;
             settings.ports[0] = {9, 9, 9, 9};
             settings.ports[1] = {9, 9, 9, 9};
             r.ReadPortSettings(settings);
             return settings.address == 9 && settings.ports[0].baud == 9 && settings.ports[1].protocol == 9
                 && settings.ports[1].parity == 9;
         },
         Cut({0x64, 0x02, 0x00, 0x01, 0x00, 0x00, 0xC2, 0x01, 0x00, 0x00, 0x00, 0x00,
              0x00, 0x05, 0x00, 0x84, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00})},
        {180,
         [](Request& r) {
             uint32_t values[4] = {9, 9, 9, 9};
             // capacity is both input and output. A failed read must leave it at 4, not at the
             // count of 2 that the reply begins with.
             int capacity = 4;
             r.ReadList180(capacity, values);
             return capacity == 4 && values[0] == 9 && values[1] == 9;
         },
         Cut({0x64, 2, 0, 1, 0, 0, 0, 2, 0, 0, 0})},
        {182,
         [](Request& r) {
             ByteTextRecord record;
             record.code = 9;
             record.bytes[0] = 9;
             record.text1 = "old";
             r.ReadRecord182(record);
             return record.code == 9 && record.bytes[0] == 9 && record.text1 == "old";
         },
         Cut({0x64, 7, 1, 2, 3, 4, 5, 6, 7, 8, 2, 0, 'A', 'B', 1, 0, 'C'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        unit_.Script({c.reply});
        EXPECT_TRUE(c.call(request_)) << "an output changed";
        // Every cut reply reports BadReply, the same failure as the empty and status-only replies
        // in the event log test.
        EXPECT_EQ(request_.LastFailure(), LinkFailure::BadReply);
    }
}

// Failures seen before the unit answers: the reason is the channel's, or
// the request object's own when nothing was sent.
TEST_F(UnitRequestTest, FailuresBeforeAReplyTellTheirReason)
{
    // The array is all zero; only its 501-byte length matters here.
    const uint8_t bytes[501] = {};
    EXPECT_FALSE(request_.WriteMemory(0, 501, bytes));
    EXPECT_EQ(request_.LastFailure(), LinkFailure::BadArgument);

    Buffer request(2), reply(16);
    request.PutU32(1);
    EXPECT_FALSE(request_.TransactType1(request, reply));
    EXPECT_EQ(request_.LastFailure(), LinkFailure::RequestTooLarge);

    uint16_t schema = 0;
    // Stopping the unit while the link stays open makes the next request end as LineLost. This
    // must come before Close, which turns the same call into NotOpen.
    unit_.Stop();
    EXPECT_FALSE(request_.GetSchemaVersion(schema));
    EXPECT_EQ(request_.LastFailure(), LinkFailure::LineLost) << LinkFailureText(request_.LastFailure());

    // With the link closed, the same call fails as NotOpen rather than LineLost.
    link_.Close();
    EXPECT_FALSE(request_.GetSchemaVersion(schema));
    EXPECT_EQ(request_.LastFailure(), LinkFailure::NotOpen);
}

} // namespace
