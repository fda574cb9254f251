#pragma once

#include <cstddef>
#include <cstdint>

// CRC-16/X.25 (the HDLC frame check sequence) and CRC-32 (IEEE 802.3), both
// reflected and table driven. The routines apply no initial value and no
// final inversion: the caller passes the starting register and complements
// the result where the standard asks for it.
constexpr uint16_t kFcsInit = 0xFFFF;
constexpr uint16_t kFcsGood = 0xF0B8;

uint16_t Fcs16Step(uint8_t byte, uint16_t fcs);
uint16_t Fcs16Update(const uint8_t* bytes, size_t n, uint16_t fcs);
uint16_t Fcs16UpdateWords(const uint16_t* words, size_t n, uint16_t fcs);

uint32_t Crc32Step(uint8_t byte, uint32_t crc);
uint32_t Crc32Update(const uint8_t* bytes, size_t n, uint32_t crc);
uint32_t Crc32UpdateWords(const uint16_t* words, size_t n, uint32_t crc);
