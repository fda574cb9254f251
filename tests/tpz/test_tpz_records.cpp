/*
 * Pins down the byte layouts of the TPZ records: the 283-byte readings reply, the single energy
 * float, the 15-byte CT entry, and the unit configuration record with its length-prefixed texts.
 * Readers are fed buffers whose every slot holds a value derived from its own offset, so each
 * parsed field can be matched to the place it came from; writers are checked by exact offsets and
 * by write-read-write round trips. Cut or oversized input must fail without reading past the end,
 * and the parsers zero whatever fields they could not reach.
 */
#include "Buffer.h"
#include "TpzReadings.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void SetFloat(Bytes& bytes, int offset, float f)
{
    // offset + 4 must lie within bytes.
    std::memcpy(&bytes[size_t(offset)], &f, 4); // the test hosts are little-endian
}

// Copies the Readable() bytes that start at ReadAt(0).
Bytes Content(const Buffer& b) { return Bytes(b.ReadAt(0), b.ReadAt(0) + b.Readable()); }

// A 283-byte readings reply whose every float slot holds a value derived from
// its own offset, so that a field read from the wrong place shows at once.
Bytes NumberedReadings()
{
    // Layout: Frequency float at 0, a flag byte at 4, 23 floats from 5 to 96, a tail flag at 97,
    // 15 three-byte alarms from 98 to 142, and 35 current floats from 143 to 282.
    Bytes bytes(TpzReadings::kWireSize, 0);
    // Frequency follows the same rule as the loops, 1000 plus its offset of 0.
    SetFloat(bytes, 0, 1000.0f);
    for (int off = 5; off < 97; off += 4)
        SetFloat(bytes, off, 1000.0f + float(off));
    for (int off = 143; off < 283; off += 4)
        SetFloat(bytes, off, 1000.0f + float(off));
    return bytes;
}

struct FieldCase {
    std::string name;
    int offset;
    std::function<double(const TpzReadings&)> get;
};

std::vector<FieldCase> ReadingsFields()
{
    std::vector<FieldCase> cases;
    cases.push_back({"Frequency", 0, [](const TpzReadings& r) { return r.Frequency; }});
    for (int c = 0; c < 6; ++c) {
        const std::string ch = std::to_string(c);
        // Each of the six voltage channels takes 12 bytes, so channel 2's Vln sits at 5 + 24 = 29
        // and reads back as 1029.
        cases.push_back({"Vln" + ch, 5 + 12 * c, [c](const TpzReadings& r) { return r.Vln[c]; }});
        cases.push_back({"Vll" + ch, 9 + 12 * c, [c](const TpzReadings& r) { return r.Vll[c]; }});
        cases.push_back({"VThd" + ch, 13 + 12 * c, [c](const TpzReadings& r) { return r.VThd[c]; }});
    }
    // The totals follow the voltages at 77 = 5 + 6 * 12; Totals[4] at 93 ends the block at 97.
    for (int t = 0; t < 5; ++t)
        cases.push_back(
            {"Totals" + std::to_string(t), 77 + 4 * t, [t](const TpzReadings& r) { return double(r.Totals[t]); }});
    for (int j = 0; j < 5; ++j) {
        const std::string ch = std::to_string(j);
        // Each current channel is seven floats, 28 bytes; channel 4 starts at 255, and its
        // PowerFactor at 279 ends at 283.
        const int base = 143 + 28 * j;
        cases.push_back({"Rms" + ch, base, [j](const TpzReadings& r) { return r.Currents[j].Rms; }});
        cases.push_back(
            {"CrestFactor" + ch, base + 4, [j](const TpzReadings& r) { return r.Currents[j].CrestFactor; }});
        cases.push_back({"KFactor" + ch, base + 8, [j](const TpzReadings& r) { return r.Currents[j].KFactor; }});
        cases.push_back({"Thd" + ch, base + 12, [j](const TpzReadings& r) { return r.Currents[j].Thd; }});
        cases.push_back({"Watts" + ch, base + 16, [j](const TpzReadings& r) { return r.Currents[j].Watts; }});
        cases.push_back({"VoltAmps" + ch, base + 20, [j](const TpzReadings& r) { return r.Currents[j].VoltAmps; }});
        cases.push_back(
            {"PowerFactor" + ch, base + 24, [j](const TpzReadings& r) { return r.Currents[j].PowerFactor; }});
    }
    return cases;
}

TEST(TpzReadingsLayout, EveryFieldComesFromItsOffset)
{
    const Bytes bytes = NumberedReadings();
    Buffer in(bytes.data(), int(bytes.size()));
    TpzReadings r;
    ASSERT_TRUE(ParseTpzReadings(in, r));
    EXPECT_TRUE(in.AtEnd());
    const auto fields = ReadingsFields();
    // 1 frequency, 6 * 3 voltage, 5 totals and 5 * 7 current fields.
    EXPECT_EQ(fields.size(), 1u + 18 + 5 + 35);
    for (const FieldCase& f : fields)
        EXPECT_EQ(f.get(r), 1000.0 + (f.offset ? f.offset : 0)) << f.name << " at offset " << f.offset;
}

TEST(TpzReadingsLayout, FlagBytesAndAlarmTriples)
{
    Bytes bytes = NumberedReadings();
    bytes[4] = 0x80;  // FrequencyFlag: any non-zero byte
    bytes[97] = 0x01; // TailFlag
    // Alarm k carries the pattern k in its three bytes.
    for (int k = 0; k < 15; ++k)
        for (int bit = 0; bit < 3; ++bit)
            bytes[size_t(98 + 3 * k + bit)] = uint8_t((k >> bit) & 1);
    Buffer in(bytes.data(), int(bytes.size()));
    TpzReadings r;
    ASSERT_TRUE(ParseTpzReadings(in, r));
    EXPECT_TRUE(r.FrequencyFlag);
    EXPECT_TRUE(r.TailFlag);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(r.Alarms[k].Flags, k & 7) << "alarm " << k;
}

TEST(TpzReadingsLayout, KnownValues)
{
    Bytes bytes(283, 0);
    // Vln[0] at 5, Vll[0] at 9 and Vln[1] at 17, the start of the second 12-byte channel.
    SetFloat(bytes, 5, 120.0f);
    SetFloat(bytes, 9, 208.0f);
    SetFloat(bytes, 17, 121.5f);
    const float current0[] = {10.0f, 1.5f, 1.25f, 0.0625f, 1200.0f, 1300.0f, 0.75f};
    // The seven floats of current channel 0, starting at 143 in field order.
    for (int i = 0; i < 7; ++i)
        SetFloat(bytes, 143 + 4 * i, current0[i]);
    Buffer in(bytes.data(), int(bytes.size()));
    TpzReadings r;
    ASSERT_TRUE(ParseTpzReadings(in, r));
    EXPECT_EQ(r.Vln[0], 120.0);
    EXPECT_EQ(r.Vll[0], 208.0);
    EXPECT_EQ(r.Vln[1], 121.5);
    const TpzCurrentReadings& c = r.Currents[0];
    EXPECT_EQ(c.Rms, 10.0);
    EXPECT_EQ(c.CrestFactor, 1.5);
    EXPECT_EQ(c.KFactor, 1.25);
    EXPECT_EQ(c.Thd, 0.0625);
    EXPECT_EQ(c.Watts, 1200.0);
    EXPECT_EQ(c.VoltAmps, 1300.0);
    EXPECT_EQ(c.PowerFactor, 0.75);
}

TEST(TpzReadingsLayout, AlarmFlagsReplaceOnlyTheirThreeBits)
{
    // Each nonzero byte sets its bit and a zero byte clears it: bit 0 goes off, bits 1 and 2 come
    // on, and the upper bits 0xFFF8 stay, so 0xFFF9 becomes 0xFFFE.
    const uint8_t bytes[] = {0x00, 0x01, 0x02};
    Buffer in(bytes, 3);
    TpzAlarmEntry alarm;
    alarm.Flags = 0xFFF9; // bit 0 set, bits 1 and 2 clear, upper bits set
    ASSERT_TRUE(ParseAlarmFlags(in, alarm));
    EXPECT_EQ(alarm.Flags, 0xFFFE);
}

// A reply cut anywhere fails, and everything after the cut reads 0, the
// current channels included even when the main part already ran short.
TEST(TpzReadingsLayout, ShortRepliesFailAndZeroTheRest)
{
    const Bytes full = NumberedReadings();
    // Cuts at and around the block edges (96/97, 142/143). The last current field is always
    // zeroed; channel 0's Rms is checked only up to 143, because its float starts there and a
    // longer cut has read it.
    for (int length : {0, 1, 96, 97, 142, 143, 200, 282}) {
        Buffer in(full.data(), length);
        TpzReadings r;
        // Nonzero markers, so the zeroing can be seen.
        r.Currents[4].PowerFactor = 9.0;
        r.Currents[0].Rms = 9.0;
        EXPECT_FALSE(ParseTpzReadings(in, r)) << length;
        EXPECT_EQ(r.Currents[4].PowerFactor, 0.0) << length;
        if (length <= 143) {
            EXPECT_EQ(r.Currents[0].Rms, 0.0) << length;
        }
    }
    // Bytes past 283 are ignored: the 0xAA fill is never read, and channel 4's PowerFactor still
    // comes from 143 + 112 + 24 = 279, reading 1279.
    Bytes longer = full;
    longer.resize(300, 0xAA);
    Buffer in(longer.data(), int(longer.size()));
    TpzReadings r;
    EXPECT_TRUE(ParseTpzReadings(in, r));
    EXPECT_EQ(r.Currents[4].PowerFactor, 1000.0 + 143 + 4 * 28 + 24);
}

TEST(TpzEnergy, OneFloatOrFailure)
{
    Bytes bytes(4);
    SetFloat(bytes, 0, 1234.5f);
    Buffer in(bytes.data(), 4);
    float kwh = -1.0f;
    EXPECT_TRUE(ParseTpzEnergy(in, kwh));
    EXPECT_EQ(kwh, 1234.5f);
    Buffer shortIn(bytes.data(), 3);
    EXPECT_FALSE(ParseTpzEnergy(shortIn, kwh));
    // A cut energy reply fails and sets the value to 0, not to the -1 it held before.
    EXPECT_EQ(kwh, 0.0f);
}

TEST(TpzCtConfigWire, KnownEntryBytes)
{
    TpzCtConfig ct;
    ct.Primary = 2000;
    ct.Secondary = 1;
    ct.AutoZero = 6.25f;
    Buffer out(64);
    ASSERT_TRUE(PutTpzCtConfig(out, ct));
    // Primary and Secondary come first as little-endian words, then three zero words, the AutoZero
    // float at offset 10, and the Flag byte at 14.
    const Bytes expected = {0xD0, 0x07, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x40, 0x00};
    EXPECT_EQ(Content(out), expected);

    TpzCtConfig back;
    ASSERT_TRUE(GetTpzCtConfig(out, back));
    EXPECT_EQ(back.Primary, 2000);
    EXPECT_EQ(back.Secondary, 1);
    EXPECT_EQ(back.AutoZero, 6.25f);
    EXPECT_FALSE(back.Flag);
}

TEST(TpzCtConfigWire, AutoZeroTravelsBeforeFlag)
{
    // A nonzero last byte gives Flag true; one byte short of 15 fails.
    const Bytes bytes = {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x07};
    Buffer in(bytes.data(), int(bytes.size()));
    TpzCtConfig ct;
    ASSERT_TRUE(GetTpzCtConfig(in, ct));
    EXPECT_EQ(ct.Primary, 1);
    EXPECT_EQ(ct.Secondary, 2);
    EXPECT_EQ(ct.Word2, 3);
    EXPECT_EQ(ct.Word3, 4);
    EXPECT_EQ(ct.Word4, 5);
    EXPECT_EQ(ct.AutoZero, 1.0f);
    EXPECT_TRUE(ct.Flag);
    Buffer shortIn(bytes.data(), 14);
    EXPECT_FALSE(GetTpzCtConfig(shortIn, ct));
}

TEST(TpzUnitConfigWire, SizeIsFixedPartPlusTexts)
{
    TpzUnitConfig c;
    c.UnitName = "A";
    Buffer out(4000);
    ASSERT_TRUE(PutTpzUnitConfig(out, c));
    // 141 fixed bytes plus a 2-byte length for each of the ten texts (five identity texts and five
    // alarm names), plus the one character of "A".
    EXPECT_EQ(out.Readable(), 141 + 2 * 10 + 1);
}

// Where each field of a record with empty texts lands.
TEST(TpzUnitConfigWire, FieldOffsetsOfAnEmptyTextRecord)
{
    TpzUnitConfig c = SampleTpzUnitConfig();
    for (std::string* t : {&c.UnitName, &c.ModelNo, &c.SerialNo, &c.SiteId, &c.TagNo})
        t->clear();
    for (std::string& t : c.AlarmNames)
        t.clear();
    Buffer out(4000);
    ASSERT_TRUE(PutTpzUnitConfig(out, c));
    const Bytes b = Content(out);
    ASSERT_EQ(b.size(), 161u);
    // Words are little-endian.
    auto u16 = [&](int off) { return int(b[size_t(off)] | (b[size_t(off) + 1] << 8)); };
    auto f32 = [&](int off) {
        float f;
        std::memcpy(&f, &b[size_t(off)], 4);
        return f;
    };
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(u16(2 * t), 0) << "text " << t;
    // After the five empty text lengths (0..9) come the kVA, volts and current words at 10, 12 and
    // 14.
    EXPECT_EQ(u16(10), 225);
    EXPECT_EQ(u16(12), 208);
    EXPECT_EQ(u16(14), 625);
    for (int i = 0; i < 5; ++i) {
        // Five CT entries of 15 bytes from 16 to 90, then 11 value floats from 91, eight
        // thresholds from 135, and the five empty alarm-name lengths from 151 to 160.
        const int base = 16 + 15 * i;
        EXPECT_EQ(u16(base), 1000 + i);
        EXPECT_EQ(u16(base + 2), 5);
        EXPECT_EQ(u16(base + 4), i);
        EXPECT_EQ(u16(base + 6), 10 + i);
        EXPECT_EQ(u16(base + 8), 20 + i);
        EXPECT_EQ(f32(base + 10), 0.5f * float(i));
        EXPECT_EQ(b[size_t(base + 14)], i % 2);
    }
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(f32(91 + 4 * k), 1.0f + float(k));
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(u16(135 + 2 * t), 10 * (t + 1));
    for (int a = 0; a < 5; ++a)
        EXPECT_EQ(u16(151 + 2 * a), 0);
}

TEST(TpzUnitConfigWire, RoundTripKeepsEveryField)
{
    const TpzUnitConfig c = SampleTpzUnitConfig();
    Buffer out(4000);
    ASSERT_TRUE(PutTpzUnitConfig(out, c));
    const Bytes first = Content(out);
    TpzUnitConfig back;
    ASSERT_TRUE(GetTpzUnitConfig(out, back));
    EXPECT_TRUE(out.AtEnd());
    Buffer again(4000);
    ASSERT_TRUE(PutTpzUnitConfig(again, back));
    // Writing what was read back gives the same bytes, so no field is lost or moved in either
    // direction.
    EXPECT_EQ(Content(again), first);
    EXPECT_EQ(back.UnitName, c.UnitName);
    EXPECT_EQ(back.AlarmNames[4], c.AlarmNames[4]);
    EXPECT_EQ(back.Cts[3].Word4, c.Cts[3].Word4);
    EXPECT_EQ(back.Values[10], c.Values[10]);
}

// Reading and writing back gives the same bytes, except that texts lose
// trailing white space and a flag byte other than 0 returns as 1.
TEST(TpzUnitConfigWire, ReadWriteBackNormalisesTextsAndFlags)
{
    TpzUnitConfig c = SampleTpzUnitConfig();
    Buffer out(4000);
    ASSERT_TRUE(PutTpzUnitConfig(out, c));
    Bytes wire = Content(out);
    // "TAVREL KTPZ" becomes "TAVREL KTPZ  " on the unit's side.
    wire[0] = uint8_t(c.UnitName.size() + 2);
    // Two spaces are inserted after the name's characters, and its length byte at 0 is raised to
    // match.
    wire.insert(wire.begin() + 2 + long(c.UnitName.size()), {' ', ' '});
    // UnitName 2+13 after the spaces, ModelNo 2+8, SerialNo 2+6, SiteId 2+6, TagNo 2+3, then 6
    // rating bytes, CT0's 15 bytes, and 14 bytes into CT1 to reach its flag.
    const size_t flagOfCt1 = 2 + 13 + 2 + 8 + 2 + 6 + 2 + 6 + 2 + 3 + 6 + 15 + 14;
    ASSERT_EQ(wire[flagOfCt1], 1);
    // Any nonzero flag reads as true and is written back as 1.
    wire[flagOfCt1] = 0x05;
    Buffer in(wire.data(), int(wire.size()));
    TpzUnitConfig back;
    ASSERT_TRUE(GetTpzUnitConfig(in, back));
    EXPECT_EQ(back.UnitName, "TAVREL KTPZ");
    EXPECT_TRUE(back.Cts[1].Flag);
    Buffer again(4000);
    ASSERT_TRUE(PutTpzUnitConfig(again, back));
    EXPECT_EQ(Content(again), Content(out));
}

TEST(TpzUnitConfigWire, ShortRecordFailsAndEmptiesTheRest)
{
    Buffer out(4000);
    ASSERT_TRUE(PutTpzUnitConfig(out, SampleTpzUnitConfig()));
    const Bytes wire = Content(out);
    // The alarm names close the record, each "DOOR n" taking 2 + 6 bytes, so the thresholds end 40
    // bytes before the end.
    const size_t thresholdsEnd = wire.size() - 5 * (2 + std::string("DOOR 1").size());
    // Every 7th length below the full size; the last alarm name is always past the cut and must be
    // emptied, while Thresholds[7] is checked only when the cut falls before it ends.
    for (size_t length = 0; length < wire.size(); length += 7) {
        Buffer in(wire.data(), int(length));
        TpzUnitConfig back = SampleTpzUnitConfig();
        EXPECT_FALSE(GetTpzUnitConfig(in, back)) << length;
        EXPECT_EQ(back.AlarmNames[4], "") << length;
        if (length < thresholdsEnd) {
            EXPECT_EQ(back.Thresholds[7], 0) << length;
        }
    }
    // Missing only the last character of the last name still fails.
    Buffer in(wire.data(), int(wire.size()) - 1);
    TpzUnitConfig back;
    EXPECT_FALSE(GetTpzUnitConfig(in, back));
}

// A text length that reaches past the reply is a failure, never a read past it.
TEST(TpzUnitConfigWire, OversizedTextLengthFails)
{
    // A length of 0xFFFF with only two bytes left must fail and leave UnitName empty.
    Bytes wire = {0xFF, 0xFF, 'A', 'B'};
    Buffer in(wire.data(), int(wire.size()));
    TpzUnitConfig back;
    EXPECT_FALSE(GetTpzUnitConfig(in, back));
    EXPECT_EQ(back.UnitName, "");
}

TEST(TpzUnitConfigWire, WriterFailsWhenTheRecordDoesNotFit)
{
    TpzUnitConfig c = SampleTpzUnitConfig();
    // A 5000-character name cannot fit a 4000-byte buffer.
    c.UnitName.assign(5000, 'x');
    Buffer out(4000);
    EXPECT_FALSE(PutTpzUnitConfig(out, c));
}

TEST(TpzUnitConfigRecord, AssignmentCopiesLocalValue)
{
    TpzUnitConfig a = SampleTpzUnitConfig();
    // A default record starts with LocalValue 0, empty texts and zero floats; assignment must
    // carry LocalValue over along with the wire fields.
    a.LocalValue = 1;
    TpzUnitConfig b;
    EXPECT_EQ(b.LocalValue, 0);
    EXPECT_EQ(b.UnitName, "");
    EXPECT_EQ(b.Cts[4].AutoZero, 0.0f);
    b = a;
    EXPECT_EQ(b.LocalValue, 1);
    EXPECT_EQ(b.TagNo, a.TagNo);
    EXPECT_EQ(b.Thresholds[3], a.Thresholds[3]);
}

} // namespace
