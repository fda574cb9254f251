// The commands of the QVD set that no tool sends: only their request and
// reply forms are known, so each method moves exactly those fields.
#include "QvdUser.h"

#include <algorithm>
#include <utility>

// Reads into locals and copies them out only after Complete succeeds, so a short or bad reply
// leaves bytes and word as they were.
bool QvdUser::Read15(uint8_t bytes[5], uint16_t& word)
{
    Begin(15);
    if (!Send())
        return false;
    uint8_t readBytes[5];
    reply_.GetBytes(readBytes, 5);
    const uint16_t readWord = reply_.GetU16();
    if (!Complete())
        return false;
    std::copy(readBytes, readBytes + 5, bytes);
    word = readWord;
    return true;
}

bool QvdUser::Write16(const uint8_t bytes[5], uint16_t word)
{
    Buffer& b = Begin(16);
    for (int i = 0; i < 5; ++i)
        b.PutU8(bytes[i]);
    b.PutU16(word);
    return Send();
}

bool QvdUser::Write21(uint8_t a, uint8_t b)
{
    Buffer& r = Begin(21);
    r.PutU8(a);
    r.PutU8(b);
    return Send();
}

bool QvdUser::Read22(uint8_t arg, bool& flag)
{
    // Cleared first, so any failure, including a failed Complete, leaves flag false.
    flag = false;
    Begin(22).PutU8(arg);
    if (!Send())
        return false;
    const bool read = reply_.GetBool();
    if (!Complete())
        return false;
    flag = read;
    return true;
}

bool QvdUser::Read23(uint8_t arg, uint16_t table512[512], uint16_t table16[16], uint8_t& byte)
{
    Begin(23).PutU8(arg);
    if (!Send())
        return false;
    // 512 and 16 words and a byte.
    if (!Holds(2 * (512 + 16) + 1))
        return false;
    // The size check of 2 × 528 + 1 = 1057 bytes comes before any table entry is written. This
    // method returns without a Complete call.
    for (int i = 0; i < 512; ++i)
        table512[i] = reply_.GetU16();
    for (int i = 0; i < 16; ++i)
        table16[i] = reply_.GetU16();
    byte = reply_.GetU8();
    return true;
}

bool QvdUser::Command24(uint8_t arg)
{
    Begin(24).PutU8(arg);
    return Send();
}

bool QvdUser::ReadMemory(int offset, int count, uint8_t* dest)
{
    // Both values must be non-negative, count at most kTransferLimit, and the end at or before
    // kMemorySize. A refusal sends nothing.
    if (offset < 0 || count < 0 || count > kTransferLimit || offset + count > kMemorySize)
        return Fail(LinkFailure::BadArgument);
    Buffer& b = Begin(25);
    b.PutU16(unsigned(offset));
    b.PutU16(unsigned(count));
    if (!Send())
        return false;
    reply_.GetBytes(dest, count);
    return Complete();
}

bool QvdUser::Read28(uint8_t arg, uint8_t& value)
{
    Begin(28).PutU8(arg);
    if (!Send())
        return false;
    // value changes only after Complete succeeds; Read30 follows the same rule.
    const uint8_t read = reply_.GetU8();
    if (!Complete())
        return false;
    value = read;
    return true;
}

bool QvdUser::Write29(uint8_t a, uint8_t b)
{
    Buffer& r = Begin(29);
    r.PutU8(a);
    r.PutU8(b);
    return Send();
}

bool QvdUser::Read30(uint8_t& value)
{
    Begin(30);
    if (!Send())
        return false;
    const uint8_t read = reply_.GetU8();
    if (!Complete())
        return false;
    value = read;
    return true;
}

bool QvdUser::Write31(uint8_t value)
{
    Begin(31).PutU8(value & 0x03u);
    return Send();
}

bool QvdUser::ReadChunk152(uint8_t arg, uint8_t n, uint16_t& word1, float& value, uint16_t& word2, uint8_t* bytes)
{
    // A null bytes pointer is accepted only for a zero-length chunk. With n above 0, it is refused
    // before the request is built.
    if (n > 0 && !bytes)
        return Fail(LinkFailure::BadArgument);
    Buffer& b = Begin(152);
    b.PutU8(arg);
    b.PutU8(n);
    if (!Send())
        return false;
    return ChunkReply(n, word1, value, word2, bytes);
}

bool QvdUser::Read175(uint16_t arg, Record175& record)
{
    Begin(175).PutU16(arg);
    if (!Send())
        return false;
    // The fields are parsed into a fresh Record175 and assigned as a whole. record is unchanged
    // unless every field was read and Complete passed.
    Record175 read;
    for (uint32_t& w : read.words32)
        w = reply_.GetU32();
    for (uint16_t& w : read.words16)
        w = reply_.GetU16();
    if (!Complete())
        return false;
    record = read;
    return true;
}

bool QvdUser::ReadBlock178(int length, uint8_t* dest)
{
    if (length < 0 || length > kTransferLimit)
        return Fail(LinkFailure::BadArgument);
    Begin(178);
    if (!Send())
        return false;
    const int announced = reply_.GetU16();
    // A missing length word and a length mismatch both report BadReply here. dest is written only
    // when the announced length equals length.
    if (reply_.HasError() || announced != length)
        return Fail(LinkFailure::BadReply);
    reply_.GetBytes(dest, length);
    return Complete();
}

bool QvdUser::WriteBlock179(int length, const uint8_t* src)
{
    if (length < 0 || length > kTransferLimit)
        return Fail(LinkFailure::BadArgument);
    Buffer& b = Begin(179);
    b.PutU16(unsigned(length));
    b.PutBytes(src, length);
    return Send();
}

bool QvdUser::Read183(uint32_t& a, uint32_t& b, uint32_t& c)
{
    Begin(183);
    if (!Send())
        return false;
    const uint32_t readA = reply_.GetU32();
    const uint32_t readB = reply_.GetU32();
    const uint32_t readC = reply_.GetU32();
    if (!Complete())
        return false;
    a = readA;
    b = readB;
    c = readC;
    return true;
}

bool QvdUser::Read184(uint32_t arg, Record184& record)
{
    Begin(184).PutU32(arg);
    if (!Send())
        return false;
    // The parsed copy is moved into record only after Complete passes.
    Record184 read;
    read.value = reply_.GetU32();
    read.text = reply_.GetString();
    for (uint32_t& w : read.words)
        w = reply_.GetU32();
    if (!Complete())
        return false;
    record = std::move(read);
    return true;
}

bool QvdUser::Read200(uint16_t first[16], uint16_t second[16])
{
    Begin(200);
    if (!Send())
        return false;
    // The 64 bytes of both tables are checked for up front, and no Complete follows the reads.
    if (!Holds(2 * (16 + 16)))
        return false;
    for (int i = 0; i < 16; ++i)
        first[i] = reply_.GetU16();
    for (int i = 0; i < 16; ++i)
        second[i] = reply_.GetU16();
    return true;
}

bool QvdUser::Command201()
{
    Begin(201);
    return Send();
}
