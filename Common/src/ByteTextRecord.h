#pragma once

#include <cstdint>
#include <string>

class Buffer;

// A record of a code, eight bytes and two texts, the same in both device
// families (fetched with command 182, sent with 181).
struct ByteTextRecord {
    uint8_t code = 0;
    uint8_t bytes[8] = {};
    std::string text1;
    std::string text2;

    bool Put(Buffer& buffer) const;
    bool Get(Buffer& buffer);
};

bool PutByteTextRecord(Buffer& buffer, const ByteTextRecord& record);
bool GetByteTextRecord(Buffer& buffer, ByteTextRecord& record);
