// The QVD command set against the simulated unit: what each command sends,
// what it makes of the reply, and what it refuses to send.
#include "SimQvdfFixture.h"

#include "Buffer.h"
#include "ByteTextRecord.h"
#include "CaseName.h"
#include "CtReadings.h"
#include "PanelReadingsBlock.h"
#include "PortSettings.h"
#include "RecordDispatch.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture for every QvdUser test: each test starts from the base fixture's simulated unit with
// FullConfig() loaded, and talks to it through `user`.
class QvdUserTest : public SimQvdfTest {
protected:
    void SetUp() override
    {
        SimQvdfTest::SetUp();
        sim.LoadConfig(FullConfig());
    }

    // Bytes of the newest logged exchange, or an empty vector when nothing has been logged yet.
    // Tests compare it with the exact request bytes; its first byte is the command number (33 for
    // WriteUnitConfig, 37 for WriteBreakerConfig below).
    Bytes LastPayload() const
    {
        const auto log = sim.Log();
        return log.empty() ? Bytes() : log.back().payload;
    }

    // Built on the fixture's link with address 0; the second argument is the address requests go
    // to, as UnitAddressIsAskedOfAddressZero shows with address 7.
    QvdUser user{link, 0};
};

TEST_F(QvdUserTest, IdentifiesTheUnit)
{
    uint16_t schema = 0;
    ASSERT_TRUE(user.GetSchemaVersion(schema));
    EXPECT_EQ(schema, 5);

    sim.SetFirmwareVersion("QVDF V05.002");
    std::string version;
    ASSERT_TRUE(user.GetFirmwareVersion(version));
    EXPECT_EQ(version, "QVDF V05.002");

    // Firmware info is the identification command of units below schema 5 (command 80 in the wire
    // test), so the simulated unit is moved to schema 4 first.
    sim.SetSchemaVersion(4);
    sim.SetFirmwareInfo("QVD-G2  ", 321, 2);
    std::string name;
    // w1 and w2 start at 9 so a call that leaves them alone would be visible; their values are not
    // checked here.
    uint16_t w1 = 9, w2 = 9, build = 0, hardware = 0;
    ASSERT_TRUE(user.GetFirmwareInfo(name, w1, w2, build, hardware));
    // The name was set as "QVD-G2  " with two trailing blanks; the read text drops them.
    EXPECT_EQ(name, "QVD-G2");
    EXPECT_EQ(build, 321);
    EXPECT_EQ(hardware, 2);

    uint16_t state = 0;
    uint32_t value = 0;
    ASSERT_TRUE(user.GetRunState(state, value));
    EXPECT_EQ(state, QvdUser::kRunStateNormal);
}

TEST_F(QvdUserTest, UnitAddressIsAskedOfAddressZero)
{
    // The same link, but requests are addressed to unit 7, so the log shows which address each
    // command went to.
    QvdUser other(link, 7);
    uint8_t address = 99;
    // The unit answers to its own address only; 79 goes to 0 regardless.
    ASSERT_TRUE(other.GetUnitAddress(address));
    EXPECT_EQ(address, 0);
    EXPECT_EQ(sim.Log().back().address, 0);
    uint16_t schema = 0;
    other.GetSchemaVersion(schema);
    EXPECT_EQ(sim.Log().back().address, 7);
}

TEST_F(QvdUserTest, EventLogsCountWrapAndRecordTheirClearing)
{
    // Starting the newest index of log 1 at 65534 makes the next three entries take 65535, 0 and
    // 1, so the 16-bit index wraps between the second and third.
    sim.SetNewestIndex(1, 65534);
    sim.AddEvent(1, 11, 3, 1200);
    sim.AddEvent(1, 12, 4, 0);
    // The third entry is written through the user rather than the simulator, so AddEvent and the
    // simulator share one index sequence.
    ASSERT_TRUE(user.AddEvent(1, 13, 5, 6));

    uint16_t count = 0, newest = 0;
    ASSERT_TRUE(user.GetEventLogInfo(1, count, newest));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(newest, 1); // 65535, 0, 1

    struct Expected {
        uint16_t index, id, param1, param2;
    };
    // Each entry is fetched by its wrapped index; the loop checks the index the reply carries as
    // well as its id and two parameters.
    for (const Expected& e : {Expected{65535, 11, 3, 1200}, Expected{0, 12, 4, 0}, Expected{1, 13, 5, 6}}) {
        QvdUser::Event event;
        ASSERT_TRUE(user.GetEventLogEntry(1, e.index, event)) << e.index;
        EXPECT_EQ(event.index, e.index);
        EXPECT_EQ(event.id, e.id);
        EXPECT_EQ(event.param1, e.param1);
        EXPECT_EQ(event.param2, e.param2);
        // The entry time must be set and must fit in 32 bits.
        EXPECT_GT(event.time, 0);
        EXPECT_LT(event.time, int64_t(1) << 32);
    }
    // Index 2 was never written, so the unit refuses it and the call reports Refused rather than a
    // bad reply.
    QvdUser::Event missing;
    EXPECT_FALSE(user.GetEventLogEntry(1, 2, missing));
    EXPECT_EQ(user.LastFailure(), LinkFailure::Refused);

    // The other logs are their own.
    ASSERT_TRUE(user.GetEventLogInfo(0, count, newest));
    EXPECT_EQ(count, 0);
    // Log 3 does not exist; the call fails without any other check of the failure kind.
    EXPECT_FALSE(user.GetEventLogInfo(3, count, newest));

    // After clearing, the log is not empty: it holds one entry, at the index after the old newest
    // (1 + 1 = 2), whose id is the simulator's log-formatted id.
    ASSERT_TRUE(user.ClearEventLog(1));
    ASSERT_TRUE(user.GetEventLogInfo(1, count, newest));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(newest, 2);
    QvdUser::Event formatted;
    ASSERT_TRUE(user.GetEventLogEntry(1, 2, formatted));
    EXPECT_EQ(formatted.id, SimQvdf::kLogFormattedId);
}

TEST_F(QvdUserTest, ClockAutoZeroAndPortSettings)
{
    const int64_t when = 1700000000;
    // The 5 in the upper 32 bits is dropped on the wire: only the low 32 bits of the time are
    // sent.
    ASSERT_TRUE(user.SetClock(when + (int64_t(5) << 32)));
    // 1700000000 is 0x6553F100, so the payload is command 141 followed by 00 F1 53 65, the four
    // bytes low byte first.
    EXPECT_EQ(LastPayload(), (Bytes{141, 0x00, 0xF1, 0x53, 0x65}));
    int64_t now = 0;
    ASSERT_TRUE(user.GetClock(now));
    // The read-back clock may have run on, so it is checked within 5 seconds of the time set.
    EXPECT_GE(now, when);
    EXPECT_LE(now, when + 5);

    ASSERT_TRUE(user.SetAutoZero(true));
    EXPECT_TRUE(sim.AutoZero());
    bool on = false;
    ASSERT_TRUE(user.GetAutoZero(on));
    EXPECT_TRUE(on);

    PortSettings ports;
    ports.address = 2;
    ports.ports[0] = {1, 115200, 0, 0};
    ports.ports[1] = {5, 7812, 0, 1};
    ASSERT_TRUE(user.WritePortSettings(ports));
    // The layout is the address as a 16-bit little-endian word, then each port as a 16-bit word, a
    // 32-bit baud rate and two 16-bit words. For example, 115200 is 0x1C200 (00 C2 01 00) and 7812
    // is 0x1E84 (84 1E 00 00).
    EXPECT_EQ(sim.PortSettingsBytes(), (Bytes{0x02, 0x00, 0x01, 0x00, 0x00, 0xC2, 0x01, 0x00, 0x00, 0x00, 0x00,
                                              0x00, 0x05, 0x00, 0x84, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00}));
    PortSettings back;
    ASSERT_TRUE(user.ReadPortSettings(back));
    EXPECT_EQ(back.address, 2);
    EXPECT_EQ(back.ports[1].baud, 7812);
    EXPECT_EQ(back.ports[1].spare, 1);
}

TEST_F(QvdUserTest, ReadingsChangeOverTime)
{
    PanelReadings first, second;
    ASSERT_TRUE(user.GetPanelReadings(0, first));
    // Simulated time must pass for the readings to move; without RunFor, the two reads could be
    // equal and the inequality checks would fail.
    sim.RunFor(std::chrono::milliseconds(300));
    ASSERT_TRUE(user.GetPanelReadings(0, second));
    EXPECT_NE(first.HeadValue, second.HeadValue);
    EXPECT_NE(first.Vln[0], second.Vln[0]);
    EXPECT_GT(second.Vln[0], 100.0f);

    BranchReadings breaker, subfeed;
    // Breaker 83, subfeed 15 and CT 117 are the highest indices the unit accepts; one more is
    // refused in TheUnitRefusesPlacesItDoesNotHave.
    ASSERT_TRUE(user.GetBreakerReadings(1, 83, breaker));
    ASSERT_TRUE(user.GetSubfeedReadings(1, 15, subfeed));
    CtReadings ct;
    ASSERT_TRUE(user.GetCtReadings(117, ct));
    EXPECT_GT(ct.IRms, 0.0f);
    EXPECT_TRUE(user.Command132());

    PanelReadingsBlock block;
    ASSERT_TRUE(user.GetPanelEnergy(0, block));
    sim.RunFor(std::chrono::milliseconds(100));
    PanelReadingsBlock later;
    ASSERT_TRUE(user.GetPanelEnergy(0, later));
    // Energy only grows with simulated time, so each total read 100 ms later is larger, for the
    // panel, the last breaker (83) and the last subfeed (15) alike.
    EXPECT_GT(later.Panel.Kwh, block.Panel.Kwh);
    EXPECT_GT(later.Breakers[83].Kwh, block.Breakers[83].Kwh);
    EXPECT_GT(later.Subfeeds[15].Kwh, block.Subfeeds[15].Kwh);

    ASSERT_TRUE(user.ResetPanelEnergy(1));
    ASSERT_TRUE(user.ClearAlarms(0));
    // The simulator counts each reset and clear per panel, so exactly one of each shows that one
    // command reached it.
    EXPECT_EQ(sim.EnergyResets(1), 1);
    EXPECT_EQ(sim.AlarmClears(0), 1);
    // The unit logs the metering reset in the panel's log.
    uint16_t count = 0, newest = 0;
    ASSERT_TRUE(user.GetEventLogInfo(1, count, newest));
    QvdUser::Event event;
    ASSERT_TRUE(user.GetEventLogEntry(1, newest, event));
    EXPECT_EQ(event.id, 6001);
}

// Requests naming a place the unit does not have are refused by the unit.
TEST_F(QvdUserTest, TheUnitRefusesPlacesItDoesNotHave)
{
    BranchReadings branch;
    CtReadings ct;
    PanelReadings panel;
    // Each index is one past the highest valid value: breakers 0 to 83, subfeeds 0 to 15, CTs 0 to
    // 117, panels 0 and 1.
    EXPECT_FALSE(user.GetBreakerReadings(0, 84, branch));
    EXPECT_FALSE(user.GetSubfeedReadings(0, 16, branch));
    EXPECT_FALSE(user.GetCtReadings(118, ct));
    EXPECT_FALSE(user.GetPanelReadings(2, panel));
    BreakerConfig breaker;
    EXPECT_FALSE(user.ReadBreakerConfig(0, 0, 84, breaker));
    EXPECT_FALSE(user.ReadBreakerConfig(2, 0, 0, breaker));
    CtConfig ctRecord;
    EXPECT_FALSE(user.ReadCtConfig(0, 118, ctRecord));
    // Only the last call's failure is checked; LastFailure reports the most recent call.
    EXPECT_EQ(user.LastFailure(), LinkFailure::Refused);
}

// Replies of the wrong shape, answered verbatim by the unit.
struct ReplyCase {
    const char* name;
    int command;
    // Bytes the simulator returns verbatim for `command`, starting with the status byte; 0x64
    // leads every accepted reply in these cases.
    Bytes reply;
    // Runs the one call under test and returns its result; some cases also fold checks on the
    // outputs into that result.
    std::function<bool(QvdUser&)> call;
    bool ok;
    // The failure LastFailure must report after the call, None when it succeeded.
    LinkFailure failure;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class QvdReplyTest : public QvdUserTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(QvdReplyTest, JudgesTheReply)
{
    const ReplyCase& c = GetParam();
    // Only the next exchange for `c.command` gets the canned reply, so each case must make exactly
    // the call that sends that command.
    sim.QueueReply(c.command, c.reply);
    EXPECT_EQ(c.call(user), c.ok);
    EXPECT_EQ(user.LastFailure(), c.failure);
}

const ReplyCase kReplies[] = {
    {"ClockWithoutSeconds",
     140,
     {0x64},
     [](QvdUser& u) {
         // A status byte with no seconds after it: the reply is too short and is judged BadReply,
         // not Refused.
         int64_t t;
         return u.GetClock(t);
     },
     false,
     LinkFailure::BadReply},
    {"SchemaWithoutValue",
     148,
     {0x64},
     [](QvdUser& u) {
         uint16_t s;
         return u.GetSchemaVersion(s);
     },
     false,
     LinkFailure::BadReply},
    {"EmptyReply",
     148,
     {},
     [](QvdUser& u) {
         // A reply of no bytes at all, not even a status, is a bad reply.
         uint16_t s;
         return u.GetSchemaVersion(s);
     },
     false,
     LinkFailure::BadReply},
    {"RefusedStatus", 42, {0x65}, [](QvdUser& u) { return u.CommitConfig(); }, false, LinkFailure::Refused},
    {"ExtraBytesIgnored",
     148,
     {0x64, 5, 0, 1, 2},
     [](QvdUser& u) {
         // The reply carries 5 as a 16-bit little-endian word plus two extra bytes; the extra
         // bytes are ignored and the call succeeds.
         uint16_t s;
         return u.GetSchemaVersion(s);
     },
     true,
     LinkFailure::None},
    {"EnergyBreakersBeyond84", 142,
     [] {
         Buffer out(4000);
         out.PutU8(0x64);
         out.PutFloat(1);
         // A breaker count of 85, one more than the 84 records the block can hold, fails the whole
         // reply even though all 85 floats and the subfeed count follow.
         out.PutU16(85);
         for (int i = 0; i < 85; ++i)
             out.PutFloat(1);
         out.PutU16(0);
         return Bytes(out.ReadAt(0), out.ReadAt(0) + out.Readable());
     }(),
     [](QvdUser& u) {
         PanelReadingsBlock b;
         return u.GetPanelEnergy(0, b);
     },
     false, LinkFailure::BadReply},
    {"EnergySubfeedsBeyond16", 142,
     [] {
         Buffer out(4000);
         out.PutU8(0x64);
         out.PutFloat(1);
         out.PutU16(0);
         // The subfeed count of 17 is one over the 16 subfeed records; the breaker count before it
         // is 0.
         out.PutU16(17);
         for (int i = 0; i < 17; ++i)
             out.PutFloat(1);
         return Bytes(out.ReadAt(0), out.ReadAt(0) + out.Readable());
     }(),
     [](QvdUser& u) {
         PanelReadingsBlock b;
         return u.GetPanelEnergy(0, b);
     },
     false, LinkFailure::BadReply},
    {"ShortBreakerReadings", 134, Bytes(29, 0x64),
     [](QvdUser& u) {
         // 29 bytes is the status plus 28 data bytes, the same length as Cut(Filled(29)) in the
         // cut-short test, one byte short of a whole breaker reply.
         BranchReadings r;
         return u.GetBreakerReadings(0, 0, r);
     },
     false, LinkFailure::BadReply},
    {"Block178LengthMismatch",
     178,
     {0x64, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
     [](QvdUser& u) {
         // The reply's length word says 12 bytes and carries 12, but 10 were asked for, so the
         // mismatch alone makes it a bad reply.
         uint8_t d[10];
         return u.ReadBlock178(10, d);
     },
     false,
     LinkFailure::BadReply},
    {"Block178",
     178,
     {0x64, 3, 0, 7, 8, 9},
     [](QvdUser& u) {
         uint8_t d[3] = {};
         return u.ReadBlock178(3, d) && d[2] == 9;
     },
     true,
     LinkFailure::None},
    {"List180KeepsCapacity",
     180,
     {0x64, 6, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0},
     [](QvdUser& u) {
         // The reply holds 6 values but only 4 fit; the first 4 are kept and the capacity stays 4.
         uint32_t v[4] = {};
         int capacity = 4;
         return u.ReadList180(capacity, v) && capacity == 4 && v[3] == 4;
     },
     true,
     LinkFailure::None},
    {"List180ShrinksCapacity",
     180,
     {0x64, 2, 0, 1, 0, 0, 0, 2, 0, 0, 0},
     [](QvdUser& u) {
         // Fewer values than the capacity: the capacity is lowered to the 2 received, so the
         // caller learns how many entries are valid.
         uint32_t v[4] = {};
         int capacity = 4;
         return u.ReadList180(capacity, v) && capacity == 2 && v[1] == 2;
     },
     true,
     LinkFailure::None},
    {"Pairs62ZeroesMissingPairs",
     62,
     {0x64, 3, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0},
     [](QvdUser& u) {
         // Every slot starts at 99 so the call must overwrite the ones it has no pair for.
         uint32_t a[5], b[5];
         for (int i = 0; i < 5; ++i)
             a[i] = b[i] = 99;
         // The reply has 3 pairs; pair 2 is (5, 6), and pairs 3 and 4 are set to 0 rather than
         // left at 99.
         return u.ReadPairs62(5, a, b) && a[2] == 5 && b[2] == 6 && a[3] == 0 && b[4] == 0;
     },
     true,
     LinkFailure::None},
    {"Dump155",
     155,
     {0x64, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     [](QvdUser& u) {
         // On success ReadDump155 hands back a new Buffer that the caller owns and must delete,
         // hence the unique_ptr.
         Buffer* dump = nullptr;
         const bool ok = u.ReadDump155(dump);
         std::unique_ptr<Buffer> owned(dump);
         // The dump is the whole reply after the status byte: 10 bytes ending in 10.
         return ok && dump && dump->Readable() == 10 && *dump->ReadAt(9) == 10;
     },
     true,
     LinkFailure::None},
    {"Dump155Refused",
     155,
     {0x20},
     [](QvdUser& u) {
         // The pointer starts at a local buffer; a refusal must still set it to null, so a caller
         // never uses or frees a stale buffer.
         Buffer stale(1);
         Buffer* dump = &stale;
         return u.ReadDump155(dump) || dump != nullptr;
     },
     false,
     LinkFailure::Refused},
    {"Flag22ClearedFirst",
     22,
     {0x21},
     [](QvdUser& u) {
         // The flag starts true and a refused read must leave it false.
         bool flag = true;
         return u.Read22(0, flag) || flag;
     },
     false,
     LinkFailure::Refused},
};

// CaseName names each instantiated test after its case's name field.
INSTANTIATE_TEST_SUITE_P(Replies, QvdReplyTest, ::testing::ValuesIn(kReplies), CaseName());

// Requests that are refused before anything is sent.
struct UnsentCase {
    const char* name;
    // Must fail before anything is sent; the expected reason is in `failure`.
    std::function<bool(QvdUser&)> call;
    LinkFailure failure;
};

void PrintTo(const UnsentCase& c, std::ostream* os) { *os << c.name; }

class QvdUnsentTest : public QvdUserTest, public ::testing::WithParamInterface<UnsentCase> {};

TEST_P(QvdUnsentTest, NothingIsSent)
{
    EXPECT_FALSE(GetParam().call(user));
    EXPECT_EQ(user.LastFailure(), GetParam().failure);
    // An empty command list from CommandsUpToAMarker shows that no request reached the unit.
    EXPECT_EQ(CommandsUpToAMarker(user), std::vector<int>());
}

// 600 bytes leaves room for the largest count tried here, 501.
uint8_t scratch[600];
// 2100 words serve both word-write cases, which ask for 2100 and 2000.
const uint16_t kWords[2100] = {};

const UnsentCase kUnsent[] = {
    {"MemoryPastTheEnd", [](QvdUser& u) { return u.ReadMemory(32269, 500, scratch); }, LinkFailure::BadArgument},
    {"MemoryCountAbove500", [](QvdUser& u) { return u.ReadMemory(0, 501, scratch); }, LinkFailure::BadArgument},
    {"MemoryNegativeOffset", [](QvdUser& u) { return u.WriteMemory(-1, 10, scratch); }, LinkFailure::BadArgument},
    {"Block178Above500", [](QvdUser& u) { return u.ReadBlock178(501, scratch); }, LinkFailure::BadArgument},
    {"Block179Negative", [](QvdUser& u) { return u.WriteBlock179(-1, scratch); }, LinkFailure::BadArgument},
    {"Words75BeyondTheRequest",
     [](QvdUser& u) {
         bool r;
         // 2100 words do not fit one request, so the call fails with RequestTooLarge rather than
         // BadArgument.
         return u.WriteWords75(0, 2100, kWords, r);
     },
     LinkFailure::RequestTooLarge},
    {"Words85BeyondTheRequest",
     [](QvdUser& u) {
         bool r;
         return u.WriteWords85(0, 2000, kWords, r);
     },
     LinkFailure::RequestTooLarge},
    {"BreakerNameBeyondTheRequest",
     [](QvdUser& u) {
         BreakerConfig b;
         // A 4000-character name makes the record too large for one request.
         b.Name.assign(4000, 'x');
         return u.WriteBreakerConfig(0, 0, b);
     },
     LinkFailure::RequestTooLarge},
    {"TextBeyondTheRequest",
     [](QvdUser& u) {
         std::string r;
         // A 4001-character text is over the size one request can carry.
         return u.ExchangeText(std::string(4001, 'a'), r);
     },
     LinkFailure::RequestTooLarge},
};

INSTANTIATE_TEST_SUITE_P(Unsent, QvdUnsentTest, ::testing::ValuesIn(kUnsent), CaseName());

TEST_F(QvdUserTest, ARecordWithoutAFormInTheSchemaIsNotSent)
{
    // The third constructor argument is 3; WriteUnitConfig has no record form for it, so it fails
    // with BadArgument and sends nothing.
    QvdUser legacy(link, 0, 3);
    EXPECT_FALSE(legacy.WriteUnitConfig(UnitConfig()));
    EXPECT_EQ(legacy.LastFailure(), LinkFailure::BadArgument);
    EXPECT_EQ(CommandsUpToAMarker(legacy), std::vector<int>());
}

TEST_F(QvdUserTest, MemoryAtTheLastWindowIsSent)
{
    // 32268 + 500 ends at 32768 and is sent, while 32269 + 500 is refused before sending in the
    // unsent cases; the simulated unit then refuses this one itself.
    EXPECT_FALSE(user.ReadMemory(32268, 500, scratch)); // the simulated unit refuses it
    EXPECT_EQ(user.LastFailure(), LinkFailure::Refused);
    // The request is command 25, the offset 32268 as 0x7E0C (0C 7E) and the count 500 as 0x01F4
    // (F4 01), both low byte first.
    EXPECT_EQ(LastPayload(), (Bytes{25, 0x0C, 0x7E, 0xF4, 0x01}));
}

TEST_F(QvdUserTest, RecordsTravelInTheirSchemaFiveForm)
{
    UnitConfig unit;
    unit.UnitName = "AB";
    ASSERT_TRUE(user.WriteUnitConfig(unit));
    const Bytes sent = LastPayload();
    // Command byte 33 followed by the 83-byte record.
    ASSERT_EQ(sent.size(), 1u + 83);
    EXPECT_EQ(sent[0], 33);
    // The record begins with the unit name as a 16-bit length, low byte first, then its
    // characters: 2, 0, 'A', 'B'.
    EXPECT_EQ(Bytes(sent.begin() + 1, sent.begin() + 5), (Bytes{2, 0, 'A', 'B'}));
    // The simulator stages the record bytes unchanged, so the staged record equals the payload
    // after the command byte.
    EXPECT_EQ(sim.StagedRecord(SimQvdf::kUnit, 0, 0), Bytes(sent.begin() + 1, sent.end()));

    BreakerConfig breaker;
    breaker.Name = "B1";
    breaker.Position = 7;
    ASSERT_TRUE(user.WriteBreakerConfig(1, 6, breaker));
    const Bytes b = LastPayload();
    // Command 37, then the two place arguments 1 and 6, then the record.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 3), (Bytes{37, 1, 6}));
    // A breaker record named "B1" takes 24 bytes after the three head bytes.
    EXPECT_EQ(b.size(), 3u + 24);
    BreakerConfig back;
    ASSERT_TRUE(user.ReadBreakerConfig(1, 1, 6, back));
    // The read request carries its three arguments in the order given, 1, 1, 6.
    EXPECT_EQ(LastPayload(), (Bytes{36, 1, 1, 6}));
    EXPECT_EQ(back.Name, "B1");
    EXPECT_EQ(back.Position, 7);
}

// The whole reply but for its last byte.
Bytes Cut(Bytes reply)
{
    reply.pop_back();
    return reply;
}

// A reply of n bytes after the status, each 0x41 (every float 12.1).
Bytes Filled(int n)
{
    Bytes reply(size_t(n) + 1, 0x41);
    reply[0] = 0x64;
    return reply;
}

// The reply carrying record in its schema-5 form.
template <typename Record>
Bytes RecordReply(bool (*put)(int, Buffer&, const Record&), const Record& record)
{
    // The buffer starts with the accepted status 0x64 so the result is a whole reply, ready to be
    // cut.
    Buffer b(4000);
    b.PutU8(0x64);
    // 5 is the schema whose record form the reply carries; EXPECT_TRUE flags a writer that refuses
    // it.
    EXPECT_TRUE(put(5, b, record));
    return Bytes(b.ReadAt(0), b.ReadAt(0) + b.Readable());
}

// Default record with only Name set, for record types set up by name alone.
template <typename Record>
Record Named(const char* name)
{
    Record record;
    record.Name = name;
    return record;
}

// Every command of QVD's own whose reply has fields, answered with its reply
// cut inside the last field: the call fails as a short reply, and every
// output keeps the value it had, although the fields before the cut were
// whole. (The shared commands are the request core's and tested with it.)
TEST_F(QvdUserTest, ACutShortReplyLeavesEveryOutputAsItWas)
{
    // The replies carry these new values, so an output that took any field before the cut would
    // differ from its old value.
    UnitConfig unit;
    unit.UnitName = "NEW";
    PanelConfig panel;
    panel.PanelName = "NEW";
    CtConfig ct;
    ct.Primary = 100;
    struct Case {
        int command;
        // Calls the command on outputs set beforehand; true when each kept
        // its value.
        std::function<bool(QvdUser&)> call;
        Bytes reply;
    };
    // Each reply is a whole reply less its final byte, so every field but the last is complete
    // when the parser reaches the end.
    const Case cases[] = {
        {15,
         [](QvdUser& u) {
             // Outputs start at 9 so any partial write is seen.
             uint8_t bytes[5] = {9, 9, 9, 9, 9};
             uint16_t word = 9;
             u.Read15(bytes, word);
             return bytes[0] == 9 && bytes[4] == 9 && word == 9;
         },
         Cut({0x64, 1, 2, 3, 4, 5, 6, 0})},
        // The flag is cleared before the exchange, as documented.
        {22,
         [](QvdUser& u) {
             bool flag = true;
             u.Read22(0, flag);
             return !flag;
         },
         Cut({0x64, 1})},
        {23,
         [](QvdUser& u) {
             // 512 and 16 words plus one byte make 2 * (512 + 16) + 1 reply bytes.
             std::vector<uint16_t> table512(512, 9), table16(16, 9);
             uint8_t byte = 9;
             u.Read23(0, table512.data(), table16.data(), byte);
             return table512 == std::vector<uint16_t>(512, 9) && table16 == std::vector<uint16_t>(16, 9) && byte == 9;
         },
         Cut(Filled(2 * (512 + 16) + 1))},
        {25,
         [](QvdUser& u) {
             uint8_t area[4] = {9, 9, 9, 9};
             u.ReadMemory(0, 4, area);
             return area[0] == 9 && area[3] == 9;
         },
         Cut({0x64, 1, 2, 3, 4})},
        {28,
         [](QvdUser& u) {
             uint8_t value = 9;
             u.Read28(0, value);
             return value == 9;
         },
         Cut({0x64, 1})},
        {30,
         [](QvdUser& u) {
             uint8_t value = 9;
             u.Read30(value);
             return value == 9;
         },
         Cut({0x64, 1})},
        {32,
         [](QvdUser& u) {
             UnitConfig read;
             read.UnitName = "old";
             u.ReadUnitConfig(0, read);
             return read.UnitName == "old";
         },
         Cut(RecordReply(PutUnitRecord, unit))},
        {34,
         [](QvdUser& u) {
             PanelConfig read;
             read.PanelName = "old";
             u.ReadPanelConfig(0, 0, read);
             return read.PanelName == "old";
         },
         Cut(RecordReply(PutPanelRecord, panel))},
        {36,
         [](QvdUser& u) {
             BreakerConfig read = Named<BreakerConfig>("old");
             u.ReadBreakerConfig(0, 0, 0, read);
             return read.Name == "old";
         },
         Cut(RecordReply(PutBreakerRecord, Named<BreakerConfig>("NEW")))},
        {40,
         [](QvdUser& u) {
             CtConfig read;
             read.Primary = 7;
             u.ReadCtConfig(0, 0, read);
             return read.Primary == 7;
         },
         Cut(RecordReply(PutCtRecord, ct))},
        {133,
         [](QvdUser& u) {
             PanelReadings readings;
             readings.Vln[0] = 1.0f;
             u.GetPanelReadings(0, readings);
             return readings.Vln[0] == 1.0f;
         },
         Cut(Filled(100))},
        {134,
         [](QvdUser& u) {
             BranchReadings readings;
             readings.Value0 = 1.0f;
             u.GetBreakerReadings(0, 0, readings);
             return readings.Value0 == 1.0f;
         },
         Cut(Filled(29))},
        {136,
         [](QvdUser& u) {
             CtReadings readings;
             readings.IRms = 1.0f;
             u.GetCtReadings(0, readings);
             return readings.IRms == 1.0f;
         },
         Cut(Filled(24))},
        {142,
         [](QvdUser& u) {
             PanelReadingsBlock block;
             block.Panel.Kwh = 1.0f;
             block.Breakers[0].Kwh = 1.0f;
             u.GetPanelEnergy(0, block);
             return block.Panel.Kwh == 1.0f && block.Breakers[0].Kwh == 1.0f;
         },
         Cut({0x64, 0, 0, 0x40, 0x40, 1, 0, 0, 0, 0x40, 0x40, 1, 0, 0, 0, 0x40, 0x40})},
        {143,
         [](QvdUser& u) {
             SubfeedConfig read = Named<SubfeedConfig>("old");
             u.ReadSubfeedConfig(0, 0, 0, read);
             return read.Name == "old";
         },
         Cut(RecordReply(PutSubfeedRecord, Named<SubfeedConfig>("NEW")))},
        {145,
         [](QvdUser& u) {
             BranchReadings readings;
             readings.Value0 = 1.0f;
             u.GetSubfeedReadings(0, 0, readings);
             return readings.Value0 == 1.0f;
         },
         Cut(Filled(32))},
        // Cut inside the head, before the (no) bytes.
        {152,
         [](QvdUser& u) {
             uint16_t word1 = 9, word2 = 9;
             float value = 9.5f;
             // A null byte pointer is passed because the head announces no bytes, so the cut falls
             // inside word2.
             u.ReadChunk152(0, 0, word1, value, word2, nullptr);
             return word1 == 9 && value == 9.5f && word2 == 9;
         },
         Cut({0x64, 1, 0, 0, 0, 0x80, 0x3F, 2, 0})},
        {175,
         [](QvdUser& u) {
             QvdUser::Record175 record;
             // Filled(7 * 4 + 4 * 2) is seven 32-bit and four 16-bit words; words16[3] must stay
             // at its default 0.
             record.words32[0] = 9;
             u.Read175(0, record);
             return record.words32[0] == 9 && record.words16[3] == 0;
         },
         Cut(Filled(7 * 4 + 4 * 2))},
        {178,
         [](QvdUser& u) {
             uint8_t block[3] = {9, 9, 9};
             u.ReadBlock178(3, block);
             return block[0] == 9 && block[2] == 9;
         },
         Cut({0x64, 3, 0, 1, 2, 3})},
        {183,
         [](QvdUser& u) {
             uint32_t a = 9, b = 9, c = 9;
             u.Read183(a, b, c);
             return a == 9 && b == 9 && c == 9;
         },
         Cut(Filled(12))},
        {184,
         [](QvdUser& u) {
             // The reply is a 32-bit value, a text of length 2 ("AB") and four 32-bit words with
             // the last one cut.
             QvdUser::Record184 record;
             record.value = 9;
             record.text = "old";
             u.Read184(0, record);
             return record.value == 9 && record.text == "old" && record.words[0] == 0;
         },
         Cut({0x64, 1, 0, 0, 0, 2, 0, 'A', 'B', 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0})},
        {200,
         [](QvdUser& u) {
             uint16_t first[16], second[16];
             std::fill(std::begin(first), std::end(first), 9);
             std::fill(std::begin(second), std::end(second), 9);
             u.Read200(first, second);
             return first[0] == 9 && second[14] == 9;
         },
         Cut(Filled(2 * (16 + 16)))},
    };
    // The same user is reused for every case; each case queues its own reply before making its
    // call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        sim.QueueReply(c.command, c.reply);
        EXPECT_TRUE(c.call(user)) << "an output changed";
        EXPECT_EQ(user.LastFailure(), LinkFailure::BadReply);
    }
}

TEST_F(QvdUserTest, TextExchangeIsCompressed)
{
    std::string reply;
    // 300 copies of one character must come back unchanged.
    const std::string text(300, 'Q');
    ASSERT_TRUE(user.ExchangeText(text, reply));
    EXPECT_EQ(reply, text);
    // The last logged frame has type 4, unlike the type 2 that the wire test shows for ordinary
    // commands.
    EXPECT_EQ(sim.Log().back().type, 4);
}

} // namespace
