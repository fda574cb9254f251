#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// A configuration file laid out field by field from the file and record
// layouts, in little-endian bytes, without the model's writers.
class FileImage {
public:
    FileImage& U8(unsigned v)
    {
        bytes_.push_back(uint8_t(v));
        return *this;
    }
    FileImage& U16(unsigned v) { return U8(v).U8(v >> 8); }
    FileImage& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    FileImage& F32(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return U32(bits);
    }
    FileImage& Str(const std::string& text)
    {
        U16(unsigned(text.size()));
        for (char c : text)
            U8(uint8_t(c));
        return *this;
    }
    FileImage& Words(std::initializer_list<unsigned> words)
    {
        for (unsigned w : words)
            U16(w);
        return *this;
    }
    // The whole file: the byte count, then the payload.
    std::vector<uint8_t> File() const
    {
        FileImage file;
        file.U32(uint32_t(bytes_.size()));
        file.bytes_.insert(file.bytes_.end(), bytes_.begin(), bytes_.end());
        return file.bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
};
