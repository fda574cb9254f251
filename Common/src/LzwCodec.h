#pragma once

#include <cstdint>

// LZW code of type-4 payloads: codes 0..255 are the byte values, 256 ends the
// data, 257 on are strings in the order they are defined. Codes are packed most
// significant bit first, 9 bits wide at the start and growing to 12; after the
// 12-bit stage both sides reset and start again at 9 bits (there is no clear
// code).

constexpr int kLzwDictionarySize = 4096;
constexpr uint16_t kLzwNone = 0xFFFF; // empty link, or the prefix of a root
constexpr int kLzwEndCode = 256;
constexpr int kLzwFirstFree = 257;

// The children of a string form a binary search tree on the appended byte.
struct LzwEncoderEntry {
    uint16_t prefix;
    uint16_t smaller;
    uint16_t larger;
    uint16_t firstChild;
    uint8_t byte;
};

struct LzwDecoderEntry {
    uint32_t lengthMinusOne;
    uint16_t prefix;
    uint8_t byte;
    uint8_t first; // first byte of the string
};

// The encoder and the decoder each reset the dictionary before use, so one
// dictionary serves both in turn.
struct LzwDictionary {
    LzwEncoderEntry encoder[kLzwDictionarySize];
    LzwDecoderEntry decoder[kLzwDictionarySize];
    uint16_t nextCode;
};

// capacity: room at dst on entry, bytes written on success (unchanged on
// failure).

// False when the output would not fit.
bool LzwEncode(const uint8_t* src, int n, uint8_t* dst, int& capacity, LzwDictionary& dictionary);
// False on a malformed code, a missing end code or output that would not fit.
bool LzwDecode(const uint8_t* src, int n, uint8_t* dst, int& capacity, LzwDictionary& dictionary);

void LzwEncoderReset(LzwDictionary& dictionary);
// Defines the next code as prefix followed by byte (not yet linked to its
// parent) and returns it.
uint16_t LzwEncoderAdd(LzwDictionary& dictionary, uint16_t prefix, uint8_t byte);
// Looks up the string current (kLzwNone for the empty string) followed by
// byte. True with its code in code when present; otherwise the string is added
// as the next code and the result is false.
bool LzwFindOrAdd(LzwDictionary& dictionary, uint16_t current, uint8_t byte, uint16_t& code);
uint16_t LzwNextCode(const LzwDictionary& dictionary);

void LzwDecoderReset(LzwDictionary& dictionary);
// Defines the next code as the string of prefix followed by byte.
void LzwDecoderAdd(LzwDictionary& dictionary, uint16_t prefix, uint8_t byte);
// Takes one received code: checks it against the dictionary and defines the
// entry that it completes (previous is kLzwNone right after a reset). False
// when the code cannot occur at this point.
bool LzwDecodeCode(LzwDictionary& dictionary, uint16_t code, uint16_t previous);
// Writes the string of code at dst + length and advances length; false, with
// nothing written, when it would pass capacity.
bool LzwOutputString(const LzwDictionary& dictionary, uint16_t code, uint8_t* dst, int capacity, int& length);
