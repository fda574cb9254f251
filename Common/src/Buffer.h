#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A byte container with a read cursor, a write cursor and a sticky error flag.
// Gets and puts never throw and never report per call: a caller performs a
// whole sequence and then asks once (IsOk / AtEnd) whether everything fitted.
// Integers are little-endian unless the name ends in BE; floats are IEEE
// single; strings are a 16-bit length followed by the bytes.
class Buffer {
public:
    explicit Buffer(int capacity);
    // Wraps n bytes owned by someone else as ready-to-read content.
    Buffer(const uint8_t* bytes, int n);
    ~Buffer();

    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void Reset(int writeOffset = 0, int readOffset = 0);
    void Clear();
    void RewindRead();

    int Readable() const;
    int Writable() const;
    int Capacity() const { return capacity_; }
    bool IsOk() const { return !error_; }
    bool HasError() const { return error_; }
    bool AtEnd() const { return !error_ && read_ == write_; }

    // Pointer to the readable content at offset, for codecs working in place.
    const uint8_t* ReadAt(int offset) const { return data_ + read_ + offset; }
    // Start of the storage and the write offset, for callers that fill the
    // storage themselves (the frame builder) and then commit with Reset.
    uint8_t* Data() { return data_; }
    int WriteOffset() const { return write_; }
    int ReadOffset() const { return read_; }

    uint8_t GetU8();
    uint16_t GetU16();
    uint16_t GetU16BE();
    uint32_t GetU32();
    uint32_t GetU32BE();
    float GetFloat();
    bool GetBool();
    double GetFixed(int bits);
    void GetBytes(void* dest, int n);
    std::string GetString();

    void PutU8(unsigned v);
    void PutU16(unsigned v);
    void PutU16BE(unsigned v);
    void PutU32(uint32_t v);
    void PutU32BE(uint32_t v);
    void PutFloat(float f);
    void PutBool(bool b);
    void PutFixed(double value, int bits);
    void PutBytes(const void* src, int n);
    void PutString(const std::string& text);
    void PutString(const char* text);
    void PutBuffer(Buffer& source, int n = 0);

    // Moves the readable content into dest (dest is reset first). Fails, with
    // this buffer's error flag set, when dest is too small.
    bool CopyTo(Buffer& dest);
    // New owned buffer holding the readable content; the caller deletes it.
    Buffer* Clone();
    // New non-owning view of the next n readable bytes; the caller deletes it.
    // Returns null when n is outside 1..Readable()-1.
    Buffer* SubBuffer(int n);

    // File form: a 32-bit little-endian count, then the readable bytes. The
    // descriptor is opened and closed by the caller. Both fail on any short
    // transfer; a failed load leaves the buffer empty with its error flag set.
    bool SaveToFile(int fd) const;
    bool LoadFromFile(int fd);

private:
    bool Take(int n);
    uint8_t* Room(int n);
    void Overflow();

    bool owns_;
    uint8_t* data_;
    int capacity_;
    int read_ = 0;
    int write_ = 0;
    bool error_ = false;
};
