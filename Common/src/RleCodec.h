#pragma once

#include <cstdint>

// Run-length code of type-4 payloads. A header byte h below 0x80 is followed
// by h + 1 literal bytes; a header of 0x80 or more by one byte that stands for
// (h & 0x7F) + 1 copies of it. The encoder writes runs of 3..128 only.
//
// capacity: room at dst on entry, bytes written on success (unchanged on
// failure).

// False when the output would not fit.
bool RleEncode(const uint8_t* src, int n, uint8_t* dst, int& capacity);
// False on a truncated group or when the output would not fit.
bool RleDecode(const uint8_t* src, int n, uint8_t* dst, int& capacity);
