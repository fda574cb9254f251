/*
 * Packs and unpacks codes of 1 to 16 bits, most significant bit first, over a caller's byte area
 * with one shared bit position. PutBits and GetBits both test the fit against capacityBits before
 * touching memory and then advance the position by the full width either way. Because of that, a
 * stream that once ran short keeps failing every later call, and BitStreamBytes still reports the
 * bytes used.
 */
#include "BitStream.h"

#include <cassert>

void BitStreamInit(BitStream& stream, uint8_t* data, int bytes)
{
    stream.data = data;
    // A non-positive byte count gives a stream with no capacity, so every put and get fails.
    stream.capacityBits = bytes > 0 ? bytes * 8 : 0;
    stream.position = 0;
}

bool PutBits(BitStream& stream, uint32_t value, int width)
{
    assert(width >= 1 && width <= 16);
    // The subtraction keeps position + width from being formed. For example, capacity 16, position
    // 10 and width 6 fit exactly.
    const bool fits = stream.position <= stream.capacityBits - width;
    if (fits) {
        int pos = stream.position;
        int left = width;
        while (left > 0) {
            // Example with position 5 and width 6: the first pass has room 3 and stores the top 3
            // bits of value in the byte's low bits. The second pass starts a fresh byte and stores
            // the low 3 bits shifted up by 5.
            const int room = 8 - (pos & 7);
            const int take = left < room ? left : room;
            const uint8_t chunk = uint8_t(((value >> (left - take)) & ((1u << take) - 1)) << (room - take));
            uint8_t& byte = stream.data[pos >> 3];
            // A byte is overwritten when the code starts at its top bit and OR-ed otherwise, so
            // stale content never leaks into a byte the stream starts.
            byte = (pos & 7) == 0 ? chunk : uint8_t(byte | chunk);
            pos += take;
            left -= take;
        }
    }
    stream.position += width;
    return fits;
}

bool GetBits(BitStream& stream, int width, uint32_t& value)
{
    assert(width >= 1 && width <= 16);
    const bool fits = stream.position <= stream.capacityBits - width;
    value = 0;
    if (fits) {
        // Up to 16 bits starting anywhere in a byte span at most three bytes.
        const int first = stream.position >> 3;
        const int last = (stream.position + width - 1) >> 3;
        uint32_t window = 0;
        for (int i = first; i <= last; ++i)
            window = (window << 8) | stream.data[i];
        // Example with position 5 and width 6: bytes 0 and 1 form a 16-bit window, spare is 16 -
        // 11 = 5, and the code is (window >> 5) & 63.
        const int spare = (last + 1) * 8 - (stream.position + width);
        value = (window >> spare) & ((1u << width) - 1);
    }
    stream.position += width;
    return fits;
}

int BitStreamBytes(const BitStream& stream) { return (stream.position + 7) / 8; }
