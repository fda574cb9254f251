/*
 * Checks the bytes that PortSettings and ByteTextRecord write and read through Buffer, and the
 * text that FormatStr returns. Each record test encodes a known value, compares the bytes with a
 * fixed expectation and reads them back. It then shows that a read one byte short is refused.
 */
#include "Buffer.h"
#include "ByteTextRecord.h"
#include "FormatStr.h"
#include "PortSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the Readable() bytes that start at ReadAt(0), so the comparison sees exactly what was
// written.
Bytes Content(const Buffer& b) { return Bytes(b.ReadAt(0), b.ReadAt(0) + b.Readable()); }

PortSettings Sample()
{
    PortSettings p;
    p.address = 2;
    p.ports[0] = {1, 115200, 0, 0};
    p.ports[1] = {5, 7812, 0, 1};
    return p;
}

const Bytes kSampleWire = {0x02, 0x00, 0x01, 0x00, 0x00, 0xC2, 0x01, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x05, 0x00, 0x84, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};

TEST(PortSettings, WireForm)
{
    Buffer b(64);
    EXPECT_TRUE(PutPortSettings(b, Sample()));
    EXPECT_EQ(Content(b), kSampleWire);
    EXPECT_EQ(b.Readable(), PortSettings::kWireSize);
}

TEST(PortSettings, ReadBackAndShortReply)
{
    Buffer full(kSampleWire.data(), int(kSampleWire.size()));
    PortSettings p;
    ASSERT_TRUE(GetPortSettings(full, p));
    PortSettings s = Sample();
    EXPECT_EQ(p.address, s.address);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(p.ports[i].protocol, s.ports[i].protocol);
        EXPECT_EQ(p.ports[i].baud, s.ports[i].baud);
        EXPECT_EQ(p.ports[i].parity, s.ports[i].parity);
        EXPECT_EQ(p.ports[i].spare, s.ports[i].spare);
    }
    // One byte short of the 22-byte sample, so the read must fail although every earlier field is
    // whole.
    Buffer cut(kSampleWire.data(), 21);
    PortSettings q;
    EXPECT_FALSE(GetPortSettings(cut, q));
    // After the failed read, the last port's spare field is expected to be 0, not a partly read
    // value.
    EXPECT_EQ(q.ports[1].spare, 0);
}

TEST(PortSettings, SixteenBitFieldsKeepTheLowBits)
{
    PortSettings p;
    p.ports[0].protocol = 70000;
    Buffer b(64);
    p.Put(b);
    // 70000 is 0x11170. Only its low 16 bits, 0x1170, are written, low byte first, at bytes 2 and
    // 3.
    EXPECT_EQ(b.ReadAt(0)[2], 0x70);
    EXPECT_EQ(b.ReadAt(0)[3], 0x11);
}

TEST(ByteTextRecord, WireFormAndRoundTrip)
{
    ByteTextRecord r;
    r.code = 7;
    for (int i = 0; i < 8; ++i)
        r.bytes[i] = uint8_t(i + 1);
    r.text1 = "AB";
    Buffer b(64);
    ASSERT_TRUE(PutByteTextRecord(b, r));
    EXPECT_EQ(Content(b), (Bytes{0x07, 1, 2, 3, 4, 5, 6, 7, 8, 0x02, 0x00, 0x41, 0x42, 0x00, 0x00}));
    ByteTextRecord back;
    ASSERT_TRUE(GetByteTextRecord(b, back));
    EXPECT_EQ(back.code, 7);
    EXPECT_EQ(back.bytes[7], 8);
    EXPECT_EQ(back.text1, "AB");
    EXPECT_EQ(back.text2, "");

    ByteTextRecord empty;
    Buffer e(64);
    empty.Put(e);
    // Following the layout checked above, one code byte, eight bytes and two zero 16-bit lengths
    // make 13.
    EXPECT_EQ(e.Readable(), 13);
    // Dropping the last byte splits the second string's length, so Get must fail.
    Buffer cut(e.ReadAt(0), 12);
    EXPECT_FALSE(empty.Get(cut));
}

TEST(FormatStr, FormatsAndReportsBadPatterns)
{
    EXPECT_EQ(FormatStr("COM%d", 3), "COM3");
    EXPECT_EQ(FormatStr("%s=%u", std::string("kVA"), 150u), "kVA=150");
    EXPECT_EQ(FormatStr("%5.2f|%c", 3.14159, 'x'), " 3.14|x");
    // When a pattern asks for more arguments than are given, the result is an error string that
    // names the pattern, not partly formatted text.
    EXPECT_EQ(FormatStr("%d %d", 1), "FormatStr() Error: Invalid arguments: 'format'=\"%d %d\"");
    EXPECT_EQ(FormatStr("%q", 1), "FormatStr() Error: Invalid arguments: 'format'=\"%q\"");
    EXPECT_EQ(FormatStr(nullptr), "FormatStr() Error: Invalid arguments: 'format' is invalid");
}

} // namespace
