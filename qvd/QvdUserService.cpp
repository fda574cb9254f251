// The commands of the QVD set that no tool sends: only their request and
// reply forms are known, so each method moves exactly those fields.
#include "QvdUser.h"

#include "UnitGuard.h"

namespace {

// These are the bounds for ReadMemory and WriteMemory. A transfer moves at most kTransferLimit
// bytes and must end at or before kMemoryLimit. ReadBlock178 and WriteBlock179 use the same cap.
constexpr int kMemoryLimit = 32768;
constexpr int kTransferLimit = 500;

// The sign tests come first, and the end check counts the last byte. Offset 32268 with count 500
// ends exactly at 32768 and is allowed. Offset 32600 with count 200 ends at 32800 and is refused.
bool MemoryRangeOk(int offset, int count)
{
    return offset >= 0 && count >= 0 && count <= kTransferLimit && offset + count <= kMemoryLimit;
}

} // namespace

// The outputs are assigned as they are read, before Complete is checked. They change even when
// Complete then returns false.
bool QvdUser::Read15(uint8_t bytes[5], uint16_t& word)
{
    Begin(15);
    if (!Send())
        return false;
    for (int i = 0; i < 5; ++i)
        bytes[i] = reply_.GetU8();
    word = reply_.GetU16();
    return Complete();
}

// The request layout matches Read15's reply: five bytes, then the 16-bit word.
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

// flag is cleared before sending, so a failed send leaves it false.
bool QvdUser::Read22(uint8_t arg, bool& flag)
{
    flag = false;
    Begin(22).PutU8(arg);
    if (!Send())
        return false;
    flag = reply_.GetBool();
    return Complete();
}

// Reads 512 and then 16 16-bit words, then one byte. The caller's arrays must hold those counts.
bool QvdUser::Read23(uint8_t arg, uint16_t table512[512], uint16_t table16[16], uint8_t& byte)
{
    Begin(23).PutU8(arg);
    if (!Send())
        return false;
    for (int i = 0; i < 512; ++i)
        table512[i] = reply_.GetU16();
    for (int i = 0; i < 16; ++i)
        table16[i] = reply_.GetU16();
    byte = reply_.GetU8();
    return Complete();
}

bool QvdUser::Command24(uint8_t arg)
{
    Begin(24).PutU8(arg);
    return Send();
}

// The range is checked before Begin, so a refused call sends nothing. Both values fit in 16 bits
// under the 32768 limit. dest must hold count bytes.
bool QvdUser::ReadMemory(int offset, int count, uint8_t* dest)
{
    if (!MemoryRangeOk(offset, count))
        return Fail(kBadArgument);
    Buffer& b = Begin(25);
    b.PutU16(unsigned(offset));
    b.PutU16(unsigned(count));
    if (!Send())
        return false;
    reply_.GetBytes(dest, count);
    return Complete();
}

// Same range rule as ReadMemory; the count bytes from src follow the offset and count words.
bool QvdUser::WriteMemory(int offset, int count, const uint8_t* src)
{
    if (!MemoryRangeOk(offset, count))
        return Fail(kBadArgument);
    Buffer& b = Begin(26);
    b.PutU16(unsigned(offset));
    b.PutU16(unsigned(count));
    b.PutBytes(src, count);
    return Send();
}

bool QvdUser::Read28(uint8_t arg, uint8_t& value)
{
    Begin(28).PutU8(arg);
    if (!Send())
        return false;
    value = reply_.GetU8();
    return Complete();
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
    value = reply_.GetU8();
    return Complete();
}

bool QvdUser::Write31(uint8_t value)
{
    // Only the low two bits are sent: 6 goes out as 2.
    Begin(31).PutU8(value & 0x03u);
    return Send();
}

bool QvdUser::Command43()
{
    Begin(43);
    return Send();
}

bool QvdUser::Read60(uint16_t& word, uint32_t& value)
{
    Begin(60);
    if (!Send())
        return false;
    word = reply_.GetU16();
    value = reply_.GetU32();
    return Complete();
}

bool QvdUser::ReadString61(uint16_t arg, std::string& text)
{
    Begin(61).PutU16(arg);
    if (!Send())
        return false;
    text = reply_.GetString();
    return Complete();
}

// The reply announces n pairs, read first then second for each. Slots at or past n are zeroed
// instead of read. With count 4 and n 2, slots 2 and 3 become 0. Pairs past count are not read
// before Complete.
bool QvdUser::ReadPairs62(int count, uint32_t* first, uint32_t* second)
{
    Begin(62);
    if (!Send())
        return false;
    const int n = reply_.GetU16();
    for (int i = 0; i < count; ++i) {
        first[i] = i < n ? reply_.GetU32() : 0;
        second[i] = i < n ? reply_.GetU32() : 0;
    }
    return Complete();
}

// n is the caller's choice, and words must hold n entries.
bool QvdUser::ReadWords70(uint32_t address, uint16_t n, uint16_t* words)
{
    Buffer& b = Begin(70);
    b.PutU32(address);
    b.PutU16(n);
    if (!Send())
        return false;
    for (unsigned i = 0; i < n; ++i)
        words[i] = reply_.GetU16();
    return Complete();
}

// Commands 72 and 73 each carry only kUnitGuard, as a 32-bit word.
bool QvdUser::GuardedCommand72()
{
    Begin(72).PutU32(kUnitGuard);
    return Send();
}

bool QvdUser::GuardedCommand73()
{
    Begin(73).PutU32(kUnitGuard);
    return Send();
}

bool QvdUser::Command74(uint16_t arg)
{
    Begin(74).PutU16(arg);
    return Send();
}

bool QvdUser::WriteWords75(uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    return WriteWords(75, address, n, words, result);
}

// Shared by commands 75 and 85. The request holds the address, the count n, then n words. The
// reply's one bool is stored in result before Complete is checked.
bool QvdUser::WriteWords(uint8_t command, uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    Buffer& b = Begin(command);
    b.PutU32(address);
    b.PutU16(n);
    for (unsigned i = 0; i < n; ++i)
        b.PutU16(words[i]);
    if (!Send())
        return false;
    result = reply_.GetBool();
    return Complete();
}

bool QvdUser::Command76(uint16_t arg, bool& result)
{
    Begin(76).PutU16(arg);
    if (!Send())
        return false;
    result = reply_.GetBool();
    return Complete();
}

bool QvdUser::Compute77(uint32_t a, uint16_t b, uint32_t& result)
{
    Buffer& r = Begin(77);
    r.PutU32(a);
    // b is widened and sent as a 32-bit word.
    r.PutU32(b);
    if (!Send())
        return false;
    result = reply_.GetU32();
    return Complete();
}

bool QvdUser::Read78(uint16_t& a, uint32_t& b, uint16_t& c)
{
    Begin(78);
    if (!Send())
        return false;
    a = reply_.GetU16();
    b = reply_.GetU32();
    c = reply_.GetU16();
    return Complete();
}

bool QvdUser::Read81(uint8_t arg, uint32_t& a, uint32_t& b)
{
    Begin(81).PutU8(arg);
    if (!Send())
        return false;
    a = reply_.GetU32();
    b = reply_.GetU32();
    return Complete();
}

bool QvdUser::Read82(uint8_t arg, double values[4], uint32_t words[4])
{
    Begin(82).PutU8(arg);
    if (!Send())
        return false;
    // The four floats come from GetFloat and are stored into doubles; four 32-bit words follow.
    for (int i = 0; i < 4; ++i)
        values[i] = reply_.GetFloat();
    for (int i = 0; i < 4; ++i)
        words[i] = reply_.GetU32();
    return Complete();
}

bool QvdUser::Command83()
{
    Begin(83);
    if (!Send())
        return false;
    return Complete();
}

bool QvdUser::WriteWords85(uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    return WriteWords(85, address, n, words, result);
}

bool QvdUser::SetFlag137(uint8_t index, bool on)
{
    Buffer& b = Begin(137);
    b.PutU8(index);
    b.PutBool(on);
    if (!Send())
        return false;
    return Complete();
}

bool QvdUser::GetFlag138(uint8_t index, bool& on)
{
    Begin(138).PutU8(index);
    if (!Send())
        return false;
    on = reply_.GetBool();
    return Complete();
}

// position is in-out. Its value goes into the request, and on success ChunkReply replaces it with
// the reply's first word.
bool QvdUser::ReadChunk151(uint8_t arg, uint8_t n, uint16_t& position, float& value, uint16_t& word,
                           uint8_t* bytes)
{
    Buffer& b = Begin(151);
    b.PutU8(arg);
    b.PutU8(n);
    b.PutU16(position);
    if (!Send())
        return false;
    return ChunkReply(n, position, value, word, bytes);
}

bool QvdUser::ReadChunk152(uint8_t arg, uint8_t n, uint16_t& word1, float& value, uint16_t& word2,
                           uint8_t* bytes)
{
    Buffer& b = Begin(152);
    b.PutU8(arg);
    b.PutU8(n);
    if (!Send())
        return false;
    return ChunkReply(n, word1, value, word2, bytes);
}

// The outputs change only once the reply holds all n bytes.
bool QvdUser::ChunkReply(uint8_t n, uint16_t& word1, float& value, uint16_t& word2, uint8_t* bytes)
{
    const uint16_t newWord1 = reply_.GetU16();
    const float newValue = reply_.GetFloat();
    const uint16_t newWord2 = reply_.GetU16();
    // Readable is checked after the header fields have been taken, so it counts only the bytes
    // left for the chunk. With n 10 and 8 bytes left, the call fails with kShortReply.
    if (reply_.Readable() < n)
        return Fail(kShortReply);
    word1 = newWord1;
    value = newValue;
    word2 = newWord2;
    reply_.GetBytes(bytes, n);
    return Complete();
}

// Hands back a clone of the whole reply, with no parsing and no Complete. dump stays null when the
// send fails.
bool QvdUser::ReadDump155(Buffer*& dump)
{
    dump = nullptr;
    Begin(155);
    if (!Send())
        return false;
    dump = reply_.Clone();
    return true;
}

bool QvdUser::Read175(uint16_t arg, Record175& record)
{
    Begin(175).PutU16(arg);
    if (!Send())
        return false;
    for (uint32_t& w : record.words32)
        w = reply_.GetU32();
    for (uint16_t& w : record.words16)
        w = reply_.GetU16();
    return Complete();
}

// A missing length word reports kShortReply and a mismatch reports kBadReply; in both cases dest
// is left alone. For example, length 100 against an announced 99 fails before any byte is copied.
bool QvdUser::ReadBlock178(int length, uint8_t* dest)
{
    if (length < 0 || length > kTransferLimit)
        return Fail(kBadArgument);
    Begin(178);
    if (!Send())
        return false;
    const int announced = reply_.GetU16();
    if (reply_.HasError())
        return Fail(kShortReply);
    if (announced != length)
        return Fail(kBadReply);
    reply_.GetBytes(dest, length);
    return Complete();
}

bool QvdUser::WriteBlock179(int length, const uint8_t* src)
{
    if (length < 0 || length > kTransferLimit)
        return Fail(kBadArgument);
    Buffer& b = Begin(179);
    // The request is a 16-bit length followed by that many bytes from src.
    b.PutU16(unsigned(length));
    b.PutBytes(src, length);
    return Send();
}

// capacity is in-out. With capacity 8 and n 5, five values are stored and capacity becomes 5. With
// n 12, eight are stored, capacity stays 8, and the last four are left unread.
bool QvdUser::ReadList180(int& capacity, uint32_t* values)
{
    Begin(180);
    if (!Send())
        return false;
    const int n = reply_.GetU16();
    for (int i = 0; i < n && i < capacity; ++i)
        values[i] = reply_.GetU32();
    if (n < capacity)
        capacity = n;
    return Complete();
}

bool QvdUser::Read183(uint32_t& a, uint32_t& b, uint32_t& c)
{
    Begin(183);
    if (!Send())
        return false;
    a = reply_.GetU32();
    b = reply_.GetU32();
    c = reply_.GetU32();
    return Complete();
}

bool QvdUser::Read184(uint32_t arg, Record184& record)
{
    Begin(184).PutU32(arg);
    if (!Send())
        return false;
    // The fields are read in reply order: a 32-bit value, a string, then every entry of
    // record.words.
    record.value = reply_.GetU32();
    record.text = reply_.GetString();
    for (uint32_t& w : record.words)
        w = reply_.GetU32();
    return Complete();
}

bool QvdUser::Read200(uint16_t first[16], uint16_t second[16])
{
    Begin(200);
    if (!Send())
        return false;
    for (int i = 0; i < 16; ++i)
        first[i] = reply_.GetU16();
    for (int i = 0; i < 16; ++i)
        second[i] = reply_.GetU16();
    return Complete();
}

bool QvdUser::Command201()
{
    Begin(201);
    return Send();
}
