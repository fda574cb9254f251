/*
 * Checks Buffer's little- and big-endian writes and reads, its sticky error flag, string trimming,
 * copies between buffers, and the file form of a 4-byte length followed by the content. Each table
 * row is named in its failure messages.
 */
#include "Buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Gives the unread bytes, Readable() of them from ReadAt(0), for comparison with the expected wire
// form.
std::vector<uint8_t> Content(const Buffer& b) { return std::vector<uint8_t>(b.ReadAt(0), b.ReadAt(0) + b.Readable()); }

using Bytes = std::vector<uint8_t>;

struct PutCase {
    const char* name;
    void (*put)(Buffer&);
    Bytes expected;
};

const PutCase kPutCases[] = {
    {"U16 then U32",
     [](Buffer& b) {
         b.PutU16(0x1234);
         b.PutU32(5);
     },
     {0x34, 0x12, 0x05, 0x00, 0x00, 0x00}},
    {"U16BE", [](Buffer& b) { b.PutU16BE(0x1234); }, {0x12, 0x34}},
    {"U32BE", [](Buffer& b) { b.PutU32BE(5); }, {0x00, 0x00, 0x00, 0x05}},
    {"U8 keeps low bits", [](Buffer& b) { b.PutU8(0x1FF); }, {0xFF}},
    {"U16 keeps low bits", [](Buffer& b) { b.PutU16(70000); }, {0x70, 0x11}},
    {"Bool",
     [](Buffer& b) {
         b.PutBool(true);
         b.PutBool(false);
     },
     {0x01, 0x00}},
    {"Float 1.0", [](Buffer& b) { b.PutFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
    {"Fixed 1.5 at 4 bits", [](Buffer& b) { b.PutFixed(1.5, 4); }, {0x18, 0x00, 0x00, 0x00}},
    {"Fixed -1.9 truncates toward zero", [](Buffer& b) { b.PutFixed(-1.9, 0); }, {0xFF, 0xFF, 0xFF, 0xFF}},
    {"Fixed beyond 32 bits saturates", [](Buffer& b) { b.PutFixed(1e12, 0); }, {0xFF, 0xFF, 0xFF, 0x7F}},
    {"Empty string", [](Buffer& b) { b.PutString(""); }, {0x00, 0x00}},
    {"Null string", [](Buffer& b) { b.PutString(static_cast<const char*>(nullptr)); }, {0x00, 0x00}},
    {"String", [](Buffer& b) { b.PutString(std::string("AB")); }, {0x02, 0x00, 0x41, 0x42}},
    {"String ends at an inner zero byte",
     [](Buffer& b) { b.PutString(std::string("AB\0CD", 5)); },
     {0x02, 0x00, 0x41, 0x42}},
    {"String of a leading zero byte", [](Buffer& b) { b.PutString(std::string("\0X", 2)); }, {0x00, 0x00}},
    {"String keeps white space", [](Buffer& b) { b.PutString(std::string("A ")); }, {0x02, 0x00, 0x41, 0x20}},
    {"Bytes n<=0 writes nothing",
     [](Buffer& b) {
         b.PutBytes("x", 0);
         b.PutBytes("x", -3);
     },
     {}},
};

TEST(BufferPut, WritesLittleEndianForms)
{
    for (const PutCase& c : kPutCases) {
        Buffer b(64);
        c.put(b);
        EXPECT_TRUE(b.IsOk()) << c.name;
        EXPECT_EQ(Content(b), c.expected) << c.name;
    }
}

TEST(BufferPut, OverflowIsStickyAndMovesWriteToEnd)
{
    // With capacity 3, the first U16 fills two bytes and the second needs four, so it fails, the
    // write offset moves to the end and Readable reports 0.
    Buffer b(3);
    b.PutU16(1);
    EXPECT_TRUE(b.IsOk());
    b.PutU16(2);
    EXPECT_FALSE(b.IsOk());
    EXPECT_EQ(b.WriteOffset(), 3);
    EXPECT_EQ(b.Readable(), 0);
    EXPECT_EQ(b.Writable(), 0);
    b.PutU8(1); // still refused while the flag is set
    EXPECT_TRUE(b.HasError());
    // Reset(0, 0) clears the flag and gives back all three bytes.
    b.Reset(0, 0);
    EXPECT_TRUE(b.IsOk());
    EXPECT_EQ(b.Writable(), 3);
}

TEST(BufferPut, StringLongerThanItsLengthFieldIsRefused)
{
    Buffer b(70000);
    // The length field holds at most 65535, so 65536 bytes are refused, while 65535 bytes fit as 2
    // + 65535 = 65537.
    b.PutString(std::string(65536, 'x'));
    EXPECT_TRUE(b.HasError());
    Buffer ok(70000);
    ok.PutString(std::string(65535, 'x'));
    EXPECT_TRUE(ok.IsOk());
    EXPECT_EQ(ok.Readable(), 65537);
}

TEST(BufferGet, ShortReadSetsErrorAndZeroesTheRest)
{
    const uint8_t three[] = {1, 2, 3};
    Buffer b(three, 3);
    // Four bytes are asked of three: the read gives 0, sets the flag and leaves the cursor at 0.
    EXPECT_EQ(b.GetU32(), 0u);
    EXPECT_TRUE(b.HasError());
    EXPECT_EQ(b.GetU8(), 0u) << "a byte is there, but the flag is sticky";
    EXPECT_EQ(b.ReadOffset(), 0) << "the read cursor stays where it was";
    b.RewindRead();
    EXPECT_EQ(b.GetU8(), 1u);
}

TEST(BufferGet, ReadsWhatPutsWrote)
{
    Buffer b(64);
    b.PutU8(0xAB);
    b.PutU16(0xBEEF);
    b.PutU16BE(0x1234);
    b.PutU32(0xDEADBEEF);
    b.PutU32BE(0x01020304);
    b.PutFloat(-2.5f);
    b.PutBool(true);
    b.PutFixed(-3.25, 8);
    b.PutString(std::string("hi"));
    EXPECT_EQ(b.GetU8(), 0xAB);
    EXPECT_EQ(b.GetU16(), 0xBEEF);
    EXPECT_EQ(b.GetU16BE(), 0x1234);
    EXPECT_EQ(b.GetU32(), 0xDEADBEEFu);
    EXPECT_EQ(b.GetU32BE(), 0x01020304u);
    EXPECT_EQ(b.GetFloat(), -2.5f);
    EXPECT_TRUE(b.GetBool());
    EXPECT_DOUBLE_EQ(b.GetFixed(8), -3.25);
    EXPECT_EQ(b.GetString(), "hi");
    EXPECT_TRUE(b.AtEnd());
}

TEST(BufferGet, FixedOfNegativePattern)
{
    const uint8_t bytes[] = {0x00, 0xFF, 0xFF, 0xFF};
    Buffer b(bytes, 4);
    // The bytes read as 0xFFFFFF00, which is -256 as a signed 32-bit value; with 8 fraction bits,
    // -256 / 256 = -1.0.
    EXPECT_DOUBLE_EQ(b.GetFixed(8), -1.0);
}

struct StringCase {
    const char* name;
    Bytes wire;
    std::string expected;
    bool ok;
};

// Reads trim trailing spaces, tabs, CR and LF, stop at the first zero byte and keep inner blanks.
// A length past the content, or a cut length field, gives an empty string with the error set.
const StringCase kStringCases[] = {
    {"trailing blanks trimmed", {0x05, 0x00, 'A', 'B', ' ', ' ', '\t'}, "AB", true},
    {"empty", {0x00, 0x00}, "", true},
    {"all white space", {0x03, 0x00, '\r', '\n', ' '}, "", true},
    {"text ends at the first zero byte", {0x05, 0x00, 'A', ' ', 0x00, ' ', 'B'}, "A", true},
    {"blank then zero padding dropped", {0x06, 0x00, 'A', 'B', ' ', ' ', 0x00, 0x00}, "AB", true},
    {"leading zero byte", {0x02, 0x00, 0x00, 'A'}, "", true},
    {"inner blanks kept", {0x03, 0x00, 'A', ' ', 'B'}, "A B", true},
    {"length beyond the content", {0x09, 0x00, 'A', 'B'}, "", false},
    {"length field cut", {0x01}, "", false},
};

TEST(BufferGet, StringTable)
{
    for (const StringCase& c : kStringCases) {
        Buffer b(c.wire.data(), int(c.wire.size()));
        EXPECT_EQ(b.GetString(), c.expected) << c.name;
        EXPECT_EQ(b.IsOk(), c.ok) << c.name;
    }
}

TEST(BufferState, AtEndAndReset)
{
    // Capacity 4 with one U16 leaves two unread bytes; the third GetU8 runs short, and AtEnd stays
    // false while the flag is set.
    Buffer b(4);
    b.PutU16(7);
    EXPECT_FALSE(b.AtEnd());
    b.GetU8();
    EXPECT_FALSE(b.AtEnd());
    b.GetU8();
    EXPECT_TRUE(b.AtEnd());
    b.GetU8();
    EXPECT_FALSE(b.AtEnd()) << "an error is never 'at end'";

    // The first argument is the write offset: 5 exceeds capacity 4, so the flag is set and the
    // offset is clamped to 4.
    b.Reset(5, 0);
    EXPECT_TRUE(b.HasError());
    EXPECT_EQ(b.WriteOffset(), 4);
    // A read offset of 3 past write offset 2 is an error, and the read offset lands on 2; Reset(2,
    // 1) is valid and leaves one byte to read.
    b.Reset(2, 3);
    EXPECT_TRUE(b.HasError());
    EXPECT_EQ(b.ReadOffset(), 2);
    b.Reset(2, 1);
    EXPECT_TRUE(b.IsOk());
    EXPECT_EQ(b.Readable(), 1);
}

TEST(BufferCopies, PutBufferTakesEverythingForZeroOrTooMuch)
{
    // A count of 0, or one above what is readable, copies all four bytes and drains the source; a
    // count of 1 copies one byte and leaves three.
    for (int n : {0, 99}) {
        Buffer src(8), dst(8);
        src.PutU32(0x11223344);
        dst.PutBuffer(src, n);
        EXPECT_TRUE(src.AtEnd());
        EXPECT_EQ(Content(dst), (Bytes{0x44, 0x33, 0x22, 0x11}));
    }
    Buffer src(8), dst(8);
    src.PutU32(0x11223344);
    dst.PutBuffer(src, 1);
    EXPECT_EQ(src.Readable(), 3);
}

TEST(BufferCopies, PutBufferOverflowStillConsumesTheSource)
{
    Buffer src(8), dst(2);
    src.PutU32(1);
    // The destination's two bytes cannot take four, yet the source is still drained.
    dst.PutBuffer(src);
    EXPECT_TRUE(dst.HasError());
    EXPECT_TRUE(src.AtEnd());
}

TEST(BufferCopies, CopyToCloneAndSubBuffer)
{
    Buffer src(8);
    src.PutU32(0x04030201);
    Buffer small(2);
    small.PutU8(9);
    // The copy fails because small has one free byte for four; the error is set on src, not on
    // small.
    EXPECT_FALSE(src.CopyTo(small));
    EXPECT_TRUE(src.HasError()) << "the source carries the error";
    EXPECT_EQ(Content(small), Bytes{9}) << "the destination keeps its content";

    src.RewindRead();
    // Clone is sized to the four unread bytes and drains src, so a rewind is needed before
    // SubBuffer takes the first three.
    Buffer* clone = src.Clone();
    EXPECT_EQ(clone->Capacity(), 4);
    EXPECT_EQ(Content(*clone), (Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(src.AtEnd());
    delete clone;

    src.RewindRead();
    Buffer* view = src.SubBuffer(3);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Content(*view), (Bytes{1, 2, 3}));
    EXPECT_EQ(src.Readable(), 1);
    delete view;
}

class BufferFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/pdu-buffer-XXXXXX";
        // Unlinking the file right after mkstemp leaves a nameless file that goes away once fd_
        // closes.
        fd_ = ::mkstemp(name);
        ASSERT_GE(fd_, 0);
        ::unlink(name);
    }
    void TearDown() override { ::close(fd_); }
    void WriteRaw(const Bytes& bytes)
    {
        // Truncating first keeps an earlier, longer case's bytes out, and the seek back to 0 is
        // where LoadFromFile starts reading.
        ASSERT_EQ(::ftruncate(fd_, 0), 0);
        ASSERT_EQ(::pwrite(fd_, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
        ::lseek(fd_, 0, SEEK_SET);
    }
    int fd_ = -1;
};

TEST_F(BufferFile, SaveThenLoadRoundTrips)
{
    Buffer out(16);
    out.PutU32(0xCAFEF00D);
    out.PutU8(7);
    ASSERT_TRUE(out.SaveToFile(fd_));
    EXPECT_EQ(out.Readable(), 5) << "saving does not move the read cursor";
    ::lseek(fd_, 0, SEEK_SET);
    // Saving advanced the file offset, so it is rewound before loading.
    Buffer in(16);
    ASSERT_TRUE(in.LoadFromFile(fd_));
    EXPECT_EQ(Content(in), (Bytes{0x0D, 0xF0, 0xFE, 0xCA, 7}));
}

TEST_F(BufferFile, LoadRefusals)
{
    struct Case {
        const char* name;
        Bytes file;
        bool ok;
    };
    // With capacity 4, a length must be below the capacity: 3 loads and 4 does not. A body shorter
    // than its length, a cut field or a huge length also fail.
    const Case cases[] = {
        {"length 0 is an empty buffer", {0, 0, 0, 0}, true},
        {"length equal to the capacity", {4, 0, 0, 0, 1, 2, 3, 4}, false},
        {"length just below the capacity", {3, 0, 0, 0, 1, 2, 3}, true},
        {"shorter than its length field", {3, 0, 0, 0, 1, 2}, false},
        {"length field cut", {3, 0}, false},
        {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 1}, false},
    };
    for (const Case& c : cases) {
        WriteRaw(c.file);
        Buffer in(4);
        EXPECT_EQ(in.LoadFromFile(fd_), c.ok) << c.name;
        EXPECT_EQ(in.HasError(), !c.ok) << c.name << ": a failed load leaves the buffer in error";
        if (!c.ok) {
            EXPECT_EQ(in.Readable(), 0) << c.name;
        }
    }
}

TEST(BufferFileErrors, SaveFailsOnErrorFlagAndOnFailingWrite)
{
    // Four bytes put into capacity 2 set the flag, and a buffer in error is not saved, even to
    // /dev/null.
    Buffer b(2);
    b.PutU32(1);
    int devnull = ::open("/dev/null", O_WRONLY);
    EXPECT_FALSE(b.SaveToFile(devnull)) << "error flag set";
    ::close(devnull);

    Buffer ok(8);
    ok.PutU32(1);
    // Writes to /dev/full fail for lack of space; the check is skipped where that device is
    // absent.
    int full = ::open("/dev/full", O_WRONLY);
    if (full >= 0) {
        EXPECT_FALSE(ok.SaveToFile(full)) << "a write that cannot complete is not a success";
        ::close(full);
    }
    int readOnly = ::open("/dev/null", O_RDONLY);
    EXPECT_FALSE(ok.SaveToFile(readOnly));
    ::close(readOnly);
}

} // namespace
