/*
 * Packs bytes into LZW codes 9 to 12 bits wide and unpacks them. LzwEncode walks a trie of byte
 * strings, where the children of each string sit in a binary search tree on their last byte, and
 * writes the code of the longest match whenever the next byte leaves the trie. LzwDecode rebuilds
 * the same entries one code later; each entry keeps its length and first byte, so a string can be
 * written out back to front. Each side resets its own half of the dictionary first, and both keep
 * nextCode as the count of defined codes.
 */
#include "LzwCodec.h"

#include "BitStream.h"

#include <cassert>

namespace {

constexpr int kMinWidth = 9;
constexpr int kMaxWidth = 12;

} // namespace

void LzwEncoderReset(LzwDictionary& dictionary)
{
    // Only the roots 0..256 are rewritten: clearing their child links detaches every entry of an
    // earlier use, and entries from 257 up are overwritten as they are added.
    for (int c = 0; c <= kLzwEndCode; ++c)
        dictionary.encoder[c] = LzwEncoderEntry{kLzwNone, kLzwNone, kLzwNone, kLzwNone, uint8_t(c)};
    dictionary.nextCode = kLzwFirstFree;
}

uint16_t LzwEncoderAdd(LzwDictionary& dictionary, uint16_t prefix, uint8_t byte)
{
    // The width schedule resets the dictionary before its last entry is used.
    assert(dictionary.nextCode < kLzwDictionarySize);
    const uint16_t code = dictionary.nextCode++;
    dictionary.encoder[code] = LzwEncoderEntry{prefix, kLzwNone, kLzwNone, kLzwNone, byte};
    return code;
}

bool LzwFindOrAdd(LzwDictionary& dictionary, uint16_t current, uint8_t byte, uint16_t& code)
{
    if (current == kLzwNone) {
        code = byte;
        return true;
    }
    uint16_t* link = &dictionary.encoder[current].firstChild;
    while (*link != kLzwNone) {
        LzwEncoderEntry& child = dictionary.encoder[*link];
        if (byte == child.byte) {
            code = *link;
            return true;
        }
        link = byte < child.byte ? &child.smaller : &child.larger;
    }
    code = LzwEncoderAdd(dictionary, current, byte);
    *link = code;
    return false;
}

uint16_t LzwNextCode(const LzwDictionary& dictionary) { return dictionary.nextCode; }

bool LzwEncode(const uint8_t* src, int n, uint8_t* dst, int& capacity, LzwDictionary& dictionary)
{
    BitStream out;
    BitStreamInit(out, dst, capacity);
    LzwEncoderReset(dictionary);
    int width = kMinWidth;
    int limit = (1 << width) - 1;
    uint16_t current = kLzwNone;

    // Raises the width; past the widest stage the dictionary starts afresh.
    auto grow = [&] {
        if (++width > kMaxWidth) {
            width = kMinWidth;
            LzwEncoderReset(dictionary);
        }
        limit = (1 << width) - 1;
    };

    for (int i = 0; i < n; ++i) {
        const uint8_t b = src[i];
        uint16_t code;
        if (LzwFindOrAdd(dictionary, current, b, code)) {
            current = code;
            continue;
        }
        // The byte b made a string the dictionary lacked (now added), so current, the longest
        // match, goes out and b starts the next match.
        if (!PutBits(out, current, width))
            return false;
        current = b;
        // Grows when nextCode reaches 2^width - 1: at width 9 that is 511, so every code written 9
        // bits wide is below 511.
        if (LzwNextCode(dictionary) == limit)
            grow();
    }
    if (current != kLzwNone && !PutBits(out, current, width))
        return false;
    // Reading that last code the decoder defines one more entry, so the width
    // is checked in the decoder's form before the end code.
    if (LzwNextCode(dictionary) == (1 << width) - 2)
        grow();
    if (!PutBits(out, kLzwEndCode, width))
        return false;
    capacity = BitStreamBytes(out);
    return true;
}

void LzwDecoderReset(LzwDictionary& dictionary)
{
    for (int c = 0; c <= kLzwEndCode; ++c)
        dictionary.decoder[c] = LzwDecoderEntry{0, kLzwNone, uint8_t(c), uint8_t(c)};
    dictionary.nextCode = kLzwFirstFree;
}

void LzwDecoderAdd(LzwDictionary& dictionary, uint16_t prefix, uint8_t byte)
{
    assert(dictionary.nextCode < kLzwDictionarySize);
    const LzwDecoderEntry& parent = dictionary.decoder[prefix];
    dictionary.decoder[dictionary.nextCode++] = LzwDecoderEntry{parent.lengthMinusOne + 1, prefix, byte, parent.first};
}

bool LzwDecodeCode(LzwDictionary& dictionary, uint16_t code, uint16_t previous)
{
    // nextCode itself is the one undefined code that may arrive; anything above it, or the end
    // code, is malformed.
    if (code > dictionary.nextCode || code == kLzwEndCode)
        return false;
    // Right after a reset there is no previous string to extend, so the code must be a single byte
    // and defines nothing.
    if (previous == kLzwNone)
        return code < kLzwEndCode;
    // A code one past the dictionary is the previous string plus its own first
    // byte (the encoder used it in the step that defined it).
    const uint16_t source = code == dictionary.nextCode ? previous : code;
    // Example: after a reset, 'aaa' encodes as 97, 257, end; on 257 nextCode is also 257, so the
    // entry becomes 97 plus the first byte of 97, that is 'aa', before it is written.
    LzwDecoderAdd(dictionary, previous, dictionary.decoder[source].first);
    return true;
}

bool LzwOutputString(const LzwDictionary& dictionary, uint16_t code, uint8_t* dst, int capacity, int& length)
{
    const int size = int(dictionary.decoder[code].lengthMinusOne) + 1;
    if (capacity - length < size)
        return false;
    // The prefix chain yields the string back to front.
    for (int i = length + size - 1; i >= length; --i) {
        const LzwDecoderEntry& entry = dictionary.decoder[code];
        dst[i] = entry.byte;
        code = entry.prefix;
    }
    length += size;
    return true;
}

bool LzwDecode(const uint8_t* src, int n, uint8_t* dst, int& capacity, LzwDictionary& dictionary)
{
    BitStream in;
    BitStreamInit(in, const_cast<uint8_t*>(src), n); // only read
    LzwDecoderReset(dictionary);
    int width = kMinWidth;
    int limit = (1 << width) - 2;
    uint16_t previous = kLzwNone;
    int length = 0;
    for (;;) {
        uint32_t value;
        if (!GetBits(in, width, value))
            return false;
        const uint16_t code = uint16_t(value);
        if (code == kLzwEndCode)
            break;
        if (!LzwDecodeCode(dictionary, code, previous) || !LzwOutputString(dictionary, code, dst, capacity, length))
            return false;
        previous = code;
        // The limit sits one below the encoder's because this side defines each entry one code
        // later than the encoder does.
        if (dictionary.nextCode == limit) {
            if (++width > kMaxWidth) {
                width = kMinWidth;
                LzwDecoderReset(dictionary);
                // After a reset the next code is again a root, as on the encoder's side, where
                // current restarts as a single byte.
                previous = kLzwNone;
            }
            limit = (1 << width) - 2;
        }
    }
    capacity = length;
    return true;
}
