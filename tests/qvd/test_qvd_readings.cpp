// The readings records: where every field travels, how long each reply is,
// what a short or long reply does, and round trips through the unit's side.
#include "Buffer.h"
#include "CaseName.h"
#include "CtReadings.h"
#include "PanelReadingsBlock.h"
#include "ReadingsParsers.h"
#include "SimQvdfReadings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the float's bit pattern low byte first at offset. at() throws if the four bytes run past
// the end of the vector.
void PutFloatAt(Bytes& bytes, size_t offset, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int k = 0; k < 4; ++k)
        bytes.at(offset + size_t(k)) = uint8_t(bits >> (8 * k));
}

// Every float slot of a reply holds a value made from its offset, so a field
// read from the wrong place shows.
float Marker(size_t offset) { return 1000.0f + float(offset); }

// Pairs a reply offset with a getter for the field expected there, so one loop can check every
// float the reader fills.
struct FloatField {
    size_t offset;
    const char* name;
    std::function<float(const PanelReadings&)> get;
};

TEST(QvdReadings, PanelReadingsFieldsComeFromTheirOffsets)
{
    // The panel reply is 100 bytes: HeadValue at 0, the HeadFlag byte at 4, three 16-byte phase
    // groups from 5, the main feed's five floats from 53, then single-byte alarms and flags from
    // 73 to 99.
    std::vector<FloatField> fields = {
        {0, "HeadValue", [](const PanelReadings& r) { return r.HeadValue; }},
        {53, "MainFeed.Value0", [](const PanelReadings& r) { return r.MainFeed.Value0; }},
        {57, "MainFeed.LoadPercent", [](const PanelReadings& r) { return r.MainFeed.LoadPercent; }},
        {61, "MainFeed.Watts", [](const PanelReadings& r) { return r.MainFeed.Watts; }},
        {65, "MainFeed.VoltAmps", [](const PanelReadings& r) { return r.MainFeed.VoltAmps; }},
        {69, "MainFeed.PowerFactor", [](const PanelReadings& r) { return r.MainFeed.PowerFactor; }},
    };
    for (int p = 0; p < 3; ++p) {
        // Each phase holds Vln, Vll, VCrestFactor and VThd, four bytes apart; for p = 2 the base
        // is 37 and VThd sits at 49, ending at 53 where MainFeed.Value0 starts.
        const size_t base = 5 + 16 * size_t(p);
        fields.push_back({base, "Vln", [p](const PanelReadings& r) { return r.Vln[p]; }});
        fields.push_back({base + 4, "Vll", [p](const PanelReadings& r) { return r.Vll[p]; }});
        fields.push_back({base + 8, "VCrestFactor", [p](const PanelReadings& r) { return r.VCrestFactor[p]; }});
        fields.push_back({base + 12, "VThd", [p](const PanelReadings& r) { return r.VThd[p]; }});
    }
    Bytes wire(100, 0);
    for (const FloatField& f : fields)
        PutFloatAt(wire, f.offset, Marker(f.offset));
    // Byte 4 is the HeadFlag; it lies between HeadValue and the first phase group, so no float
    // marker covers it.
    wire[4] = 1;
    // Alarm and flag bytes: every third one set, counted from 73.
    for (size_t i = 73; i < 100; ++i)
        wire[i] = (i % 3 == 0) ? 2 : 0;

    Buffer reply(wire.data(), int(wire.size()));
    PanelReadings r;
    ASSERT_TRUE(ParsePanelReadings(reply, r));
    EXPECT_TRUE(reply.AtEnd());
    for (const FloatField& f : fields)
        EXPECT_EQ(f.get(r), Marker(f.offset)) << f.name << " at " << f.offset;
    EXPECT_TRUE(r.HeadFlag);
    // The wire holds 2 in each set byte, but every field is expected to read 1, so any nonzero
    // byte counts as set.
    auto flag = [](size_t offset) { return uint8_t(offset % 3 == 0 ? 1 : 0); };
    // Main-feed alarms take three bytes each from 73 (raw, filtered, latched); the panel flags
    // follow at 85 to 87, and the panel alarms fill 88 to 99.
    for (int a = 0; a < 4; ++a) {
        const size_t at = 73 + 3 * size_t(a);
        EXPECT_EQ(r.MainFeed.Alarms[a].Raw, flag(at));
        EXPECT_EQ(r.MainFeed.Alarms[a].Filtered, flag(at + 1));
        EXPECT_EQ(r.MainFeed.Alarms[a].Latched, flag(at + 2));
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.PanelFlags[i], flag(85 + size_t(i)));
    for (int a = 0; a < 4; ++a) {
        const size_t at = 88 + 3 * size_t(a);
        EXPECT_EQ(r.PanelAlarms[a].Raw, flag(at));
        EXPECT_EQ(r.PanelAlarms[a].Filtered, flag(at + 1));
        EXPECT_EQ(r.PanelAlarms[a].Latched, flag(at + 2));
    }
}

TEST(QvdReadings, BranchAndCtFieldsComeFromTheirOffsets)
{
    // The subfeed reply is five floats (bytes 0 to 19) and four three-byte alarms (20 to 31). Odd
    // bytes hold 0x80, so alarm 0 has raw at 20 = 0 and filtered at 21 = 1; alarm 1 flips to raw
    // at 23 = 1 and filtered at 24 = 0.
    Bytes wire(32, 0);
    for (size_t at = 0; at < 20; at += 4)
        PutFloatAt(wire, at, Marker(at));
    for (size_t i = 20; i < 32; ++i)
        wire[i] = uint8_t(i % 2 ? 0x80 : 0);

    Buffer reply(wire.data(), 32);
    BranchReadings s;
    ASSERT_TRUE(ParseSubfeedReadings(reply, s));
    const float values[] = {s.Value0, s.LoadPercent, s.Watts, s.VoltAmps, s.PowerFactor};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(values[k], Marker(4 * k));
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(s.Alarms[a].Raw, a % 2 == 0 ? 0 : 1) << a;
        EXPECT_EQ(s.Alarms[a].Filtered, a % 2 == 0 ? 1 : 0) << a;
    }

    // A CT reply is six floats and nothing else: 24 bytes.
    Bytes ct(24, 0);
    for (size_t at = 0; at < 24; at += 4)
        PutFloatAt(ct, at, Marker(at));
    Buffer ctReply(ct.data(), 24);
    CtReadings c;
    ASSERT_TRUE(ParseCtReadings(ctReply, c));
    const float ctValues[] = {c.IRms, c.ICrestFactor, c.IThd, c.Watts, c.VoltAmps, c.PowerFactor};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(ctValues[k], Marker(4 * k));
}

// Each reader against replies of its exact size, one byte short and longer.
struct SizeCase {
    const char* name;
    int size;
    std::function<bool(Buffer&)> parse;
};

TEST(QvdReadings, ReplySizes)
{
    PanelReadings panel;
    BranchReadings branch;
    CtReadings ct;
    AlarmState alarm;
    // The breaker reply is the subfeed's 32 bytes less its fourth alarm, giving 29. The alarm
    // reply is one three-byte alarm, and the empty case only checks that the reply was accepted.
    const SizeCase cases[] = {
        {"panel 133", 100, [&](Buffer& b) { return ParsePanelReadings(b, panel); }},
        {"breaker 134", 29, [&](Buffer& b) { return ParseBreakerReadings(b, branch); }},
        {"subfeed 145", 32, [&](Buffer& b) { return ParseSubfeedReadings(b, branch); }},
        {"ct 136", 24, [&](Buffer& b) { return ParseCtReadings(b, ct); }},
        {"alarm", 3, [&](Buffer& b) { return ParseAlarmState(b, alarm); }},
        {"nothing 132", 0, [&](Buffer& b) { return IsReplyOk(b); }},
    };
    // 200 bytes of 0x11 cover the largest case, 100 + 7, and every slice starts at the same data.
    const Bytes wire(200, 0x11);
    for (const SizeCase& c : cases) {
        Buffer exact(wire.data(), c.size);
        EXPECT_TRUE(c.parse(exact)) << c.name;
        EXPECT_TRUE(exact.AtEnd()) << c.name;
        // A reader takes exactly its own length and leaves the rest: 7 bytes stay readable after
        // it.
        Buffer longer(wire.data(), c.size + 7);
        EXPECT_TRUE(c.parse(longer)) << c.name;
        EXPECT_EQ(longer.Readable(), 7) << c.name;
        // A zero-length reply has no one-byte-short form.
        if (c.size > 0) {
            Buffer shorter(wire.data(), c.size - 1);
            EXPECT_FALSE(c.parse(shorter)) << c.name;
        }
    }
}

TEST(QvdReadings, ShortRepliesKeepWhatWasReadAndZeroTheRest)
{
    const Bytes wire(40, 0x01);
    // 29 bytes are a whole breaker reply: Alarms[3] is not the breaker's.
    BranchReadings breaker;
    // Preset to ones so the test shows whether the reader leaves Alarms[3] alone or clears it.
    breaker.Alarms[3] = {1, 1, 1};
    Buffer b29(wire.data(), 29);
    EXPECT_TRUE(ParseBreakerReadings(b29, breaker));
    EXPECT_EQ(breaker.Alarms[3].Raw, 1);
    EXPECT_EQ(breaker.Alarms[2].Latched, 1);
    // ... but one short of a subfeed reply, whose Alarms[3] reads as zero.
    BranchReadings subfeed;
    subfeed.Alarms[3] = {1, 1, 1};
    Buffer s29(wire.data(), 29);
    // The subfeed's Alarms[3] lies at bytes 29 to 31, past the 29 given, so the read fails. The
    // fields read in full keep their values and the missing alarm reads as zero.
    EXPECT_FALSE(ParseSubfeedReadings(s29, subfeed));
    EXPECT_EQ(subfeed.Alarms[3].Raw, 0);
    EXPECT_EQ(subfeed.Alarms[3].Latched, 0);
    EXPECT_EQ(subfeed.Alarms[2].Latched, 1);

    // Twenty bytes hold IRms through VoltAmps; PowerFactor's bytes 20 to 23 are missing, so
    // VoltAmps is read as 7.5 and PowerFactor is cleared from 0.9 to 0.
    Bytes ctWire(20, 0);
    PutFloatAt(ctWire, 16, 7.5f);
    CtReadings ct;
    ct.PowerFactor = 0.9f;
    Buffer c20(ctWire.data(), 20);
    EXPECT_FALSE(ParseCtReadings(c20, ct));
    EXPECT_EQ(ct.VoltAmps, 7.5f);
    EXPECT_EQ(ct.PowerFactor, 0.0f);
}

// The energy reply: the panel's kWh, then n breaker and m subfeed values.
Bytes EnergyWire(float panel, const std::vector<float>& breakers, const std::vector<float>& subfeeds)
{
    // Builds the reply with the unit-side writer, so the reader is tested against the same layout
    // the simulator sends.
    Buffer out(4000);
    PutPanelEnergy(out, panel, breakers, subfeeds);
    return Bytes(out.ReadAt(0), out.ReadAt(0) + out.Readable());
}

TEST(QvdReadings, EnergyFillsOnlyTheKwhOfTheBranchesSent)
{
    // Kwh preset to -1 marks the entries the reply does not reach; Vln[0] checks that the other
    // panel readings are left as they were.
    PanelReadingsBlock block;
    for (auto& b : block.Breakers)
        b.Kwh = -1;
    for (auto& s : block.Subfeeds)
        s.Kwh = -1;
    block.Panel.Vln[0] = 120;
    const Bytes wire = EnergyWire(55.5f, {1.5f, 2.5f}, {});
    // 4 bytes of panel kWh, a 2-byte breaker count, two 4-byte values, then a 2-byte subfeed count
    // of zero with no values: 16 bytes.
    ASSERT_EQ(wire.size(), 4u + 2 + 8 + 2);
    Buffer reply(wire.data(), int(wire.size()));
    ASSERT_TRUE(ParsePanelEnergy(reply, block));
    EXPECT_EQ(block.Panel.Kwh, 55.5f);
    EXPECT_EQ(block.Breakers[0].Kwh, 1.5f);
    EXPECT_EQ(block.Breakers[1].Kwh, 2.5f);
    EXPECT_EQ(block.Breakers[2].Kwh, -1);
    EXPECT_EQ(block.Subfeeds[0].Kwh, -1);
    EXPECT_EQ(block.Panel.Vln[0], 120);
}

// One count case: how many breaker and subfeed values the reply carries and whether the block's
// tables hold them.
struct EnergyCounts {
    const char* name;
    size_t breakers;
    size_t subfeeds;
    bool fits;
};

// Names each case by its counts in test output, e.g. "84/16".
void PrintTo(const EnergyCounts& c, std::ostream* os) { *os << c.breakers << "/" << c.subfeeds; }

class QvdEnergyCountTest : public ::testing::TestWithParam<EnergyCounts> {};

TEST_P(QvdEnergyCountTest, CountsAreBoundedByTheBlock)
{
    const EnergyCounts c = GetParam();
    const std::vector<float> breakers(c.breakers, 3.0f), subfeeds(c.subfeeds, 4.0f);
    const Bytes wire = EnergyWire(9.0f, breakers, subfeeds);
    Buffer reply(wire.data(), int(wire.size()));
    PanelReadingsBlock block;
    // The block takes at most 84 breakers and 16 subfeeds; one more of either, or 900, is refused.
    EXPECT_EQ(ParsePanelEnergy(reply, block), c.fits);
    // A refused count is no shortfall: the reply itself is whole.
    EXPECT_FALSE(reply.HasError());
    if (c.fits) {
        // When the counts fit, the last entry of each table is filled, so no value is dropped at
        // the edge.
        EXPECT_EQ(block.Breakers[c.breakers - 1].Kwh, 3.0f);
        EXPECT_EQ(block.Subfeeds[c.subfeeds - 1].Kwh, 4.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, QvdEnergyCountTest,
                         ::testing::Values(EnergyCounts{"FullBlock", 84, 16, true},
                                           EnergyCounts{"OneOfEach", 1, 1, true},
                                           EnergyCounts{"Breakers85", 85, 0, false},
                                           EnergyCounts{"Subfeeds17", 84, 17, false},
                                           EnergyCounts{"Breakers900", 900, 0, false}),
                         CaseName());

TEST(QvdReadings, EnergyShortReplyFails)
{
    // Three breakers and one subfeed. Cutting the last byte leaves the subfeed value incomplete,
    // so the breakers are kept and the subfeed reads zero.
    Bytes wire = EnergyWire(1.0f, {1.0f, 2.0f, 3.0f}, {4.0f});
    wire.resize(wire.size() - 1);
    Buffer reply(wire.data(), int(wire.size()));
    PanelReadingsBlock block;
    EXPECT_FALSE(ParsePanelEnergy(reply, block));
    EXPECT_EQ(block.Breakers[2].Kwh, 3.0f);
    EXPECT_EQ(block.Subfeeds[0].Kwh, 0.0f);
}

// Round trips: what the unit's side writes, the readers give back.
TEST(QvdReadings, RoundTrips)
{
    PanelReadings panel;
    for (int p = 0; p < 3; ++p) {
        panel.Vln[p] = 118.5f + float(p);
        panel.Vll[p] = 205.25f + float(p);
        panel.VCrestFactor[p] = 1.41f;
        panel.VThd[p] = 0.031f * float(p + 1);
    }
    panel.HeadValue = -3.5f;
    panel.HeadFlag = true;
    panel.MainFeed.Watts = 45000.0f;
    panel.MainFeed.Alarms[3] = {1, 0, 1};
    panel.PanelFlags[0] = 1;
    panel.PanelAlarms[1] = {0, 1, 1};

    Buffer out(4000);
    PutPanelReadings(out, panel);
    // The writer's panel form is the 100-byte layout the readers expect.
    EXPECT_EQ(out.Readable(), 100);
    PanelReadings back;
    ASSERT_TRUE(ParsePanelReadings(out, back));
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(back.Vln[p], panel.Vln[p]);
        EXPECT_EQ(back.Vll[p], panel.Vll[p]);
        EXPECT_EQ(back.VCrestFactor[p], panel.VCrestFactor[p]);
        EXPECT_EQ(back.VThd[p], panel.VThd[p]);
    }
    EXPECT_EQ(back.HeadValue, panel.HeadValue);
    EXPECT_TRUE(back.HeadFlag);
    EXPECT_EQ(back.MainFeed.Watts, panel.MainFeed.Watts);
    EXPECT_EQ(back.MainFeed.Alarms[3].Latched, 1);
    EXPECT_EQ(back.PanelFlags[0], 1);
    EXPECT_EQ(back.PanelAlarms[1].Filtered, 1);

    BranchReadings branch;
    branch.Value0 = 1;
    branch.LoadPercent = 55.5f;
    branch.Watts = 1234.5f;
    branch.VoltAmps = 1300;
    branch.PowerFactor = 0.95f;
    branch.Alarms[0] = {1, 1, 0};
    branch.Alarms[3] = {0, 0, 1};
    // Breaker and subfeed replies share BranchReadings but differ in length and alarm count: 29
    // bytes with three alarms, or 32 with four.
    struct Form {
        void (*put)(Buffer&, const BranchReadings&);
        bool (*parse)(Buffer&, BranchReadings&);
        int size;
        int alarms;
    };
    for (const Form& f : {Form{PutBreakerReadings, ParseBreakerReadings, 29, 3},
                          Form{PutSubfeedReadings, ParseSubfeedReadings, 32, 4}}) {
        // Empties the buffer so each form is written and read from its start.
        out.Reset(0, 0);
        f.put(out, branch);
        EXPECT_EQ(out.Readable(), f.size);
        BranchReadings b;
        ASSERT_TRUE(f.parse(out, b));
        EXPECT_EQ(b.LoadPercent, branch.LoadPercent);
        EXPECT_EQ(b.PowerFactor, branch.PowerFactor);
        EXPECT_EQ(b.Alarms[0].Filtered, 1);
        // The breaker form carries no Alarms[3], so the fresh b keeps a value that reads 0 while
        // the subfeed form gives back the latched 1.
        EXPECT_EQ(b.Alarms[3].Latched, f.alarms == 4 ? 1 : 0);
    }

    // Aggregate order: IRms, ICrestFactor, IThd, Watts, VoltAmps, PowerFactor.
    CtReadings ct{12.5f, 1.4f, 0.05f, 1500, 1600, 0.93f};
    out.Reset(0, 0);
    PutCtReadings(out, ct);
    EXPECT_EQ(out.Readable(), 24);
    CtReadings c;
    ASSERT_TRUE(ParseCtReadings(out, c));
    EXPECT_EQ(c.IRms, ct.IRms);
    EXPECT_EQ(c.IThd, ct.IThd);
    EXPECT_EQ(c.PowerFactor, ct.PowerFactor);
}

} // namespace
