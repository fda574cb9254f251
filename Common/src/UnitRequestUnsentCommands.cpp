// The shared commands that no tool sends: only their request and reply forms
// are known, so each method moves exactly those fields.
#include "UnitRequest.h"

#include <algorithm>
#include <iterator>

bool UnitRequest::WriteMemory(int offset, int count, const uint8_t* bytes)
{
    // Everything is checked before a request is built, so a rejected call sends nothing. The range
    // may end exactly at kMemorySize, and a count of 0 accepts a null bytes pointer. For example,
    // offset kMemorySize - 10 with count 20 fails, while offset kMemorySize with count 0 passes.
    if (offset < 0 || count < 0 || count > kTransferLimit || offset + count > kMemorySize || (count > 0 && !bytes))
        return Fail(LinkFailure::BadArgument);
    Buffer& b = Begin(kWriteMemory);
    // The request is laid out as offset, count and then count raw bytes.
    b.PutU16(unsigned(offset));
    b.PutU16(unsigned(count));
    b.PutBytes(bytes, count);
    return Send();
}

bool UnitRequest::Command43()
{
    Begin(kCommand43);
    return Send();
}

// Read60 shares ReadWordAndValue with GetRunState and differs only in the command sent.
bool UnitRequest::Read60(uint16_t& word, uint32_t& value) { return ReadWordAndValue(kRead60, word, value); }

bool UnitRequest::ReadString61(uint16_t arg, std::string& text)
{
    Begin(kReadString61).PutU16(arg);
    if (!Send())
        return false;
    std::string read = reply_.GetString();
    if (!Complete())
        return false;
    text = std::move(read);
    return true;
}

bool UnitRequest::ReadPairs62(int count, uint32_t* first, uint32_t* second)
{
    // The pointers are needed only when there are slots to fill. A zero or negative count accepts
    // nulls.
    if (count > 0 && (!first || !second))
        return Fail(LinkFailure::BadArgument);
    Begin(kReadPairs62);
    if (!Send())
        return false;
    // The reply starts with its own pair count, as a 16-bit value, so n is always in the range 0
    // to 65535.
    const int n = reply_.GetU16();
    // Only the pairs that will actually be read are checked, at 8 bytes each. With count 5 and n 3
    // this is Holds(24). A negative count checks 0 bytes.
    if (!Holds(8 * std::min(n, std::max(count, 0))))
        return false;
    for (int i = 0; i < count; ++i) {
        // Slots beyond the reply's n are filled with zeros. In the example above, slots 3 and 4
        // become 0. If n exceeds count, the extra pairs are left unread.
        first[i] = i < n ? reply_.GetU32() : 0;
        second[i] = i < n ? reply_.GetU32() : 0;
    }
    return true;
}

bool UnitRequest::ReadWords70(uint32_t address, uint16_t n, uint16_t* words)
{
    if (n > 0 && !words)
        return Fail(LinkFailure::BadArgument);
    Buffer& b = Begin(kReadWords70);
    b.PutU32(address);
    b.PutU16(n);
    // n is at most 65535, so 2 * n is computed as an int and cannot overflow. The words are read
    // only once the reply is known to hold all of them.
    if (!Send() || !Holds(2 * n))
        return false;
    for (unsigned i = 0; i < n; ++i)
        words[i] = reply_.GetU16();
    return true;
}

bool UnitRequest::GuardedCommand72() { return SendGuarded(kGuardedCommand72); }

bool UnitRequest::GuardedCommand73() { return SendGuarded(kGuardedCommand73); }

bool UnitRequest::Command74(uint16_t arg)
{
    Begin(kCommand74).PutU16(arg);
    return Send();
}

bool UnitRequest::WriteWords75(uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    // Commands 75 and 85 share WriteWords and differ only in the command byte.
    return WriteWords(kWriteWords75, address, n, words, result);
}

bool UnitRequest::WriteWords85(uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    return WriteWords(kWriteWords85, address, n, words, result);
}

// The request is the address, the 16-bit count, and then n words. The reply is one bool, which is
// returned in result only after Complete() succeeds.
bool UnitRequest::WriteWords(uint8_t command, uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    if (n > 0 && !words)
        return Fail(LinkFailure::BadArgument);
    Buffer& b = Begin(command);
    b.PutU32(address);
    b.PutU16(n);
    for (unsigned i = 0; i < n; ++i)
        b.PutU16(words[i]);
    if (!Send())
        return false;
    const bool read = reply_.GetBool();
    if (!Complete())
        return false;
    result = read;
    return true;
}

bool UnitRequest::Command76(uint16_t arg, bool& result)
{
    Begin(kCommand76).PutU16(arg);
    if (!Send())
        return false;
    const bool read = reply_.GetBool();
    if (!Complete())
        return false;
    result = read;
    return true;
}

bool UnitRequest::Compute77(uint32_t a, uint16_t b, uint32_t& result)
{
    Buffer& r = Begin(kCompute77);
    r.PutU32(a);
    // The unit takes the second argument as 32 bits.
    r.PutU32(b);
    if (!Send())
        return false;
    const uint32_t read = reply_.GetU32();
    if (!Complete())
        return false;
    result = read;
    return true;
}

bool UnitRequest::Read78(uint16_t& a, uint32_t& b, uint16_t& c)
{
    Begin(kRead78);
    if (!Send())
        return false;
    const uint16_t readA = reply_.GetU16();
    const uint32_t readB = reply_.GetU32();
    // The reads must follow the reply's field order: a 16-bit value, then a 32-bit value, then a
    // 16-bit value.
    const uint16_t readC = reply_.GetU16();
    if (!Complete())
        return false;
    a = readA;
    b = readB;
    c = readC;
    return true;
}

bool UnitRequest::Read81(uint8_t arg, uint32_t& a, uint32_t& b)
{
    Begin(kRead81).PutU8(arg);
    if (!Send())
        return false;
    const uint32_t readA = reply_.GetU32();
    const uint32_t readB = reply_.GetU32();
    if (!Complete())
        return false;
    a = readA;
    b = readB;
    return true;
}

bool UnitRequest::Read82(uint8_t arg, double (&values)[4], uint32_t (&words)[4])
{
    Begin(kRead82).PutU8(arg);
    if (!Send())
        return false;
    // Everything is read into locals, so the caller's arrays keep their contents unless Complete()
    // succeeds. Each float from the reply is widened to double.
    double readValues[4];
    uint32_t readWords[4];
    for (double& v : readValues)
        v = reply_.GetFloat();
    for (uint32_t& w : readWords)
        w = reply_.GetU32();
    if (!Complete())
        return false;
    std::copy(std::begin(readValues), std::end(readValues), values);
    std::copy(std::begin(readWords), std::end(readWords), words);
    return true;
}

bool UnitRequest::Command83()
{
    Begin(kCommand83);
    return Send();
}

bool UnitRequest::SetFlag137(uint8_t index, bool on)
{
    Buffer& b = Begin(kSetFlag137);
    b.PutU8(index);
    b.PutBool(on);
    return Send();
}

bool UnitRequest::GetFlag138(uint8_t index, bool& on)
{
    Begin(kGetFlag138).PutU8(index);
    if (!Send())
        return false;
    const bool read = reply_.GetBool();
    if (!Complete())
        return false;
    on = read;
    return true;
}

// position is both sent in the request and replaced by the first word of the reply. n is the
// number of bytes asked for and copied into bytes.
bool UnitRequest::ReadChunk151(uint8_t arg, uint8_t n, uint16_t& position, float& value, uint16_t& word, uint8_t* bytes)
{
    if (n > 0 && !bytes)
        return Fail(LinkFailure::BadArgument);
    Buffer& b = Begin(kReadChunk151);
    b.PutU8(arg);
    b.PutU8(n);
    b.PutU16(position);
    if (!Send())
        return false;
    return ChunkReply(n, position, value, word, bytes);
}

bool UnitRequest::ChunkReply(uint8_t n, uint16_t& word1, float& value, uint16_t& word2, uint8_t* bytes)
{
    const uint16_t readWord1 = reply_.GetU16();
    const float readValue = reply_.GetFloat();
    const uint16_t readWord2 = reply_.GetU16();
    // The three header fields are read before the length check. The caller's outputs are written
    // only once the reply holds all n trailing bytes.
    if (!Holds(n))
        return false;
    reply_.GetBytes(bytes, n);
    word1 = readWord1;
    value = readValue;
    word2 = readWord2;
    return true;
}

bool UnitRequest::ReadDump155(Buffer*& dump)
{
    // Clearing dump first means any failure leaves the caller with a null pointer rather than a
    // stale one.
    dump = nullptr;
    Begin(kReadDump155);
    if (!Send())
        return false;
    dump = reply_.Clone();
    return true;
}

// capacity is both input and output. On entry it is the room in values; on return it is lowered to
// the reply's count when the reply holds fewer values.
bool UnitRequest::ReadList180(int& capacity, uint32_t* values)
{
    if (capacity > 0 && !values)
        return Fail(LinkFailure::BadArgument);
    Begin(kReadList180);
    if (!Send())
        return false;
    const int n = reply_.GetU16();
    // With capacity 10, a reply of 4 values reads 4 and sets capacity to 4. A reply of 15 reads
    // 10, leaves 5 unread and keeps capacity at 10. A negative capacity reads nothing and stays
    // negative.
    const int taken = std::min(n, std::max(capacity, 0));
    if (!Holds(4 * taken))
        return false;
    for (int i = 0; i < taken; ++i)
        values[i] = reply_.GetU32();
    if (n < capacity)
        capacity = n;
    return true;
}
