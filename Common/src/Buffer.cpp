/*
 * Serialises values into a byte area that a Buffer either owns or wraps, with a write cursor for
 * puts and a read cursor for gets. Each get first claims its bytes through Take, and each put
 * claims room through Room. A shortfall in either sets the sticky error flag, which in turn makes
 * Readable and Writable report 0. After one failure, every later get returns zero or empty and
 * every later put writes nothing, until Reset, Clear or RewindRead clears the flag.
 */
#include "Buffer.h"

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <unistd.h>

Buffer::Buffer(int capacity)
    : owns_(true), data_(new uint8_t[capacity > 0 ? capacity : 1]), capacity_(capacity > 0 ? capacity : 0)
{
}

Buffer::Buffer(const uint8_t* bytes, int n)
    : owns_(false), data_(const_cast<uint8_t*>(bytes)), capacity_(n > 0 ? n : 0), write_(n > 0 ? n : 0)
{
}

Buffer::~Buffer()
{
    if (owns_)
        delete[] data_;
}

void Buffer::Reset(int writeOffset, int readOffset)
{
    error_ = false;
    // Out-of-range offsets are clamped to the end and flagged. The read offset is checked against
    // the new write offset, so Reset(10, 12) gives write 10, read 10 and an error.
    if (writeOffset < 0 || writeOffset > capacity_) {
        write_ = capacity_;
        error_ = true;
    } else {
        write_ = writeOffset;
    }
    if (readOffset < 0 || readOffset > write_) {
        read_ = write_;
        error_ = true;
    } else {
        read_ = readOffset;
    }
}

void Buffer::Clear()
{
    error_ = false;
    write_ = 0;
    read_ = 0;
}

void Buffer::RewindRead()
{
    error_ = false;
    read_ = 0;
}

// Zero while the flag is set, which is what makes one failure stop every later Take.
int Buffer::Readable() const { return error_ ? 0 : write_ - read_; }

int Buffer::Writable() const { return error_ ? 0 : capacity_ - write_; }

// Claims n readable bytes; on shortfall sets the error flag and leaves the
// read cursor alone.
bool Buffer::Take(int n)
{
    if (n < 0 || Readable() < n) {
        error_ = true;
        return false;
    }
    return true;
}

void Buffer::Overflow()
{
    write_ = capacity_;
    error_ = true;
}

// Claims room for n bytes at the write cursor; on shortfall the cursor moves
// to the end of the storage and the error flag is set.
uint8_t* Buffer::Room(int n)
{
    if (n < 0 || Writable() < n) {
        Overflow();
        return nullptr;
    }
    uint8_t* p = data_ + write_;
    write_ += n;
    return p;
}

uint8_t Buffer::GetU8()
{
    if (!Take(1))
        return 0;
    return data_[read_++];
}

uint16_t Buffer::GetU16()
{
    if (!Take(2))
        return 0;
    const uint8_t* p = data_ + read_;
    read_ += 2;
    // Low byte first: bytes 0x34 0x12 give 0x1234.
    return uint16_t(p[0] | (p[1] << 8));
}

uint16_t Buffer::GetU16BE()
{
    if (!Take(2))
        return 0;
    const uint8_t* p = data_ + read_;
    read_ += 2;
    return uint16_t((p[0] << 8) | p[1]);
}

uint32_t Buffer::GetU32()
{
    if (!Take(4))
        return 0;
    const uint8_t* p = data_ + read_;
    read_ += 4;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint32_t Buffer::GetU32BE()
{
    if (!Take(4))
        return 0;
    const uint8_t* p = data_ + read_;
    read_ += 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

float Buffer::GetFloat()
{
    // Checked here as well so a short buffer returns 0.0f without reading. GetU32 then claims the
    // same 4 bytes.
    if (!Take(4))
        return 0.0f;
    uint32_t bits = GetU32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool Buffer::GetBool() { return GetU8() != 0; }

double Buffer::GetFixed(int bits)
{
    if (!Take(4))
        return 0.0;
    int32_t v = int32_t(GetU32());
    // Signed fixed point: with bits 16, raw 0x00018000 (98304) gives 1.5.
    return std::ldexp(double(v), -bits);
}

void Buffer::GetBytes(void* dest, int n)
{
    if (n <= 0)
        return;
    if (!Take(n))
        return;
    if (dest)
        std::memcpy(dest, data_ + read_, size_t(n));
    read_ += n;
}

std::string Buffer::GetString()
{
    if (!Take(2))
        return std::string();
    const uint8_t* p = data_ + read_;
    // The length prefix is only peeked, so on a short body the read cursor stays before the
    // prefix.
    int len = p[0] | (p[1] << 8);
    if (Readable() < 2 + len) {
        error_ = true;
        return std::string();
    }
    const char* chars = reinterpret_cast<const char*>(p + 2);
    read_ += 2 + len;
    // The text ends at its first zero byte (units pad with blanks and then
    // zeros); trailing white space before it is dropped.
    size_t end = 0;
    // Example: len 6 holding "AB " followed by three zero bytes yields "AB".
    while (end < size_t(len) && chars[end] != '\0')
        ++end;
    while (end > 0 && std::strchr(" \t\n\v\f\r", chars[end - 1]) != nullptr)
        --end;
    return std::string(chars, end);
}

void Buffer::PutU8(unsigned v)
{
    if (uint8_t* p = Room(1))
        p[0] = uint8_t(v);
}

void Buffer::PutU16(unsigned v)
{
    if (uint8_t* p = Room(2)) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
    }
}

void Buffer::PutU16BE(unsigned v)
{
    if (uint8_t* p = Room(2)) {
        p[0] = uint8_t(v >> 8);
        p[1] = uint8_t(v);
    }
}

void Buffer::PutU32(uint32_t v)
{
    if (uint8_t* p = Room(4)) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
        p[3] = uint8_t(v >> 24);
    }
}

void Buffer::PutU32BE(uint32_t v)
{
    if (uint8_t* p = Room(4)) {
        p[0] = uint8_t(v >> 24);
        p[1] = uint8_t(v >> 16);
        p[2] = uint8_t(v >> 8);
        p[3] = uint8_t(v);
    }
}

void Buffer::PutFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    PutU32(bits);
}

void Buffer::PutBool(bool b) { PutU8(b ? 1 : 0); }

void Buffer::PutFixed(double value, int bits)
{
    // Truncation toward zero, clamped so an out-of-range value cannot be
    // undefined behaviour in the conversion.
    double scaled = std::trunc(std::ldexp(value, bits));
    int32_t v;
    if (std::isnan(scaled))
        v = 0;
    else if (scaled >= 2147483647.0)
        v = std::numeric_limits<int32_t>::max();
    else if (scaled <= -2147483648.0)
        v = std::numeric_limits<int32_t>::min();
    else
        v = int32_t(scaled);
    PutU32(uint32_t(v));
}

void Buffer::PutBytes(const void* src, int n)
{
    if (n <= 0)
        return;
    if (uint8_t* p = Room(n))
        std::memcpy(p, src, size_t(n));
}

void Buffer::PutString(const std::string& text) { PutString(text.c_str()); }

void Buffer::PutString(const char* text)
{
    // The text ends at its first zero byte; a text longer than its 16-bit
    // length field is an overflow like any other.
    const size_t len = text ? std::strlen(text) : 0;
    // The whole string's room is checked first, so the length prefix is never written without its
    // body.
    if (len > 65535 || Writable() < 2 + int(len)) {
        Overflow();
        return;
    }
    PutU16(unsigned(len));
    PutBytes(text, int(len));
}

void Buffer::PutBuffer(Buffer& source, int n)
{
    int avail = source.Readable();
    // Zero, negative or too large a count means all of the source's readable bytes. The source's
    // read cursor advances by that count.
    if (n <= 0 || n > avail)
        n = avail;
    if (n > 0)
        PutBytes(source.data_ + source.read_, n);
    source.read_ += n;
}

bool Buffer::CopyTo(Buffer& dest)
{
    int n = Readable();
    // Compared with dest's capacity, not its writable room, because dest is reset to empty before
    // the copy.
    if (n > dest.capacity_) {
        error_ = true;
        return false;
    }
    dest.Reset(0, 0);
    dest.PutBytes(data_ + read_, n);
    read_ += n;
    return dest.IsOk();
}

Buffer* Buffer::Clone()
{
    // Sized to exactly the readable bytes, so CopyTo cannot overflow it.
    Buffer* copy = new Buffer(Readable());
    CopyTo(*copy);
    return copy;
}

Buffer* Buffer::SubBuffer(int n)
{
    assert(n >= 1 && n < Readable());
    if (n < 1 || n >= Readable())
        return nullptr;
    // The view points into this buffer's storage and owns nothing, so it is usable only while that
    // storage lives.
    Buffer* view = new Buffer(data_ + read_, n);
    read_ += n;
    return view;
}

namespace {

// Loops over partial writes and retries calls interrupted by a signal. A zero-byte write counts as
// failure so the loop cannot spin.
bool WriteAll(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

bool ReadAll(int fd, uint8_t* p, size_t n)
{
    while (n > 0) {
        ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

} // namespace

bool Buffer::SaveToFile(int fd) const
{
    if (error_)
        return false;
    // Only the unread part is saved. The method is const, so neither cursor moves.
    uint32_t count = uint32_t(write_ - read_);
    uint8_t head[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
    if (!WriteAll(fd, head, sizeof head))
        return false;
    return count == 0 || WriteAll(fd, data_ + read_, count);
}

bool Buffer::LoadFromFile(int fd)
{
    // Reset first so any failure leaves the buffer empty. The content lands at the start of the
    // storage with the read cursor at 0.
    Reset(0, 0);
    uint8_t head[4];
    if (!ReadAll(fd, head, sizeof head)) {
        error_ = true;
        return false;
    }
    uint32_t count = uint32_t(head[0]) | (uint32_t(head[1]) << 8) | (uint32_t(head[2]) << 16)
        | (uint32_t(head[3]) << 24);
    if (count >= uint32_t(capacity_) || !ReadAll(fd, data_, count)) {
        error_ = true;
        return false;
    }
    write_ = int(count);
    return true;
}
