#pragma once

#include <cstdint>

// A stream of codes packed most significant bit first over a byte area.
// Writes and reads go strictly in order; the position advances by the full
// width even when a put or get does not fit, so one failure sticks.
struct BitStream {
    uint8_t* data = nullptr;
    int capacityBits = 0;
    int position = 0; // in bits
};

void BitStreamInit(BitStream& stream, uint8_t* data, int bytes);
// Appends the low width bits of value (width 1..16). A byte is cleared when
// the first bit lands in it, so the padding of the last byte reads as zero.
bool PutBits(BitStream& stream, uint32_t value, int width);
// Takes the next width bits (width 1..16) into value; 0 when they are missing.
bool GetBits(BitStream& stream, int width, uint32_t& value);
// Bytes touched so far: the position rounded up to whole bytes.
int BitStreamBytes(const BitStream& stream);
