#include "Crc.h"

#include <array>

namespace {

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

} // namespace

uint16_t Fcs16Step(uint8_t byte, uint16_t fcs)
{
    return uint16_t((fcs >> 8) ^ kFcsTable[(fcs ^ byte) & 0xFF]);
}

uint16_t Fcs16Update(const uint8_t* bytes, size_t n, uint16_t fcs)
{
    for (size_t i = 0; i < n; ++i)
        fcs = uint16_t((fcs >> 8) ^ kFcsTable[(fcs ^ bytes[i]) & 0xFF]);
    return fcs;
}

uint16_t Fcs16UpdateWords(const uint16_t* words, size_t n, uint16_t fcs)
{
    for (size_t i = 0; i < n; ++i) {
        fcs = Fcs16Step(uint8_t(words[i]), fcs);
        fcs = Fcs16Step(uint8_t(words[i] >> 8), fcs);
    }
    return fcs;
}

uint32_t Crc32Step(uint8_t byte, uint32_t crc)
{
    return (crc >> 8) ^ kCrc32Table[(crc ^ byte) & 0xFF];
}

uint32_t Crc32Update(const uint8_t* bytes, size_t n, uint32_t crc)
{
    for (size_t i = 0; i < n; ++i)
        crc = (crc >> 8) ^ kCrc32Table[(crc ^ bytes[i]) & 0xFF];
    return crc;
}

uint32_t Crc32UpdateWords(const uint16_t* words, size_t n, uint32_t crc)
{
    for (size_t i = 0; i < n; ++i) {
        crc = Crc32Step(uint8_t(words[i]), crc);
        crc = Crc32Step(uint8_t(words[i] >> 8), crc);
    }
    return crc;
}
