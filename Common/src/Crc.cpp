/*
 * Provides reflected CRC-16 and CRC-32 through one template path. MakeTable builds a 256-entry
 * table for a polynomial at compile time, and Step folds one byte into the register with it.
 * UpdateBytes and UpdateWords loop Step over a byte run or a run of 16-bit words. The register is
 * passed in and returned as is, so a caller can feed data in pieces and chain the calls.
 */
#include "Crc.h"

#include <array>

namespace {

// Each entry is the register after shifting index i right eight times, XOR-ing Poly whenever a 1
// bit falls out. Entry 0 is therefore 0.
template <typename T, T Poly>
constexpr std::array<T, 256> MakeTable()
{
    std::array<T, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        T r = T(i);
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1) ? T((r >> 1) ^ Poly) : T(r >> 1);
        table[i] = r;
    }
    return table;
}

constexpr auto kFcsTable = MakeTable<uint16_t, 0x8408>();
constexpr auto kCrc32Table = MakeTable<uint32_t, 0xEDB88320u>();

// One register step of a reflected table-driven CRC.
template <typename T>
T Step(const std::array<T, 256>& table, uint8_t byte, T reg)
{
    // The low byte of the register meets the input byte and picks the table entry, while the rest
    // of the register shifts down by eight.
    return T((reg >> 8) ^ table[(reg ^ byte) & 0xFF]);
}

template <typename T>
T UpdateBytes(const std::array<T, 256>& table, const uint8_t* bytes, size_t n, T reg)
{
    for (size_t i = 0; i < n; ++i)
        reg = Step(table, bytes[i], reg);
    return reg;
}

// 16-bit words go low byte first.
template <typename T>
T UpdateWords(const std::array<T, 256>& table, const uint16_t* words, size_t n, T reg)
{
    for (size_t i = 0; i < n; ++i) {
        // The low byte goes first, the same order the words take in little-endian memory.
        reg = Step(table, uint8_t(words[i]), reg);
        reg = Step(table, uint8_t(words[i] >> 8), reg);
    }
    return reg;
}

} // namespace

uint16_t Fcs16Step(uint8_t byte, uint16_t fcs) { return Step(kFcsTable, byte, fcs); }

uint16_t Fcs16Update(const uint8_t* bytes, size_t n, uint16_t fcs) { return UpdateBytes(kFcsTable, bytes, n, fcs); }

uint16_t Fcs16UpdateWords(const uint16_t* words, size_t n, uint16_t fcs)
{
    return UpdateWords(kFcsTable, words, n, fcs);
}

uint32_t Crc32Step(uint8_t byte, uint32_t crc) { return Step(kCrc32Table, byte, crc); }

uint32_t Crc32Update(const uint8_t* bytes, size_t n, uint32_t crc) { return UpdateBytes(kCrc32Table, bytes, n, crc); }

uint32_t Crc32UpdateWords(const uint16_t* words, size_t n, uint32_t crc)
{
    return UpdateWords(kCrc32Table, words, n, crc);
}
