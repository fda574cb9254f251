/*
 * Exchanges the escape bytes 0x7D and 0x7E with rarely used byte values so a payload needs fewer
 * escapes on the wire. The exchange is done through a 256-entry lookup map. Each Exchange call
 * swaps two values inside the map, so successive calls compose into one permutation that Apply
 * runs in a single pass. ChooseEscapeSubstitutes picks the substitutes from a histogram and then
 * applies them. SwapEscapeBytes and RestoreEscapeBytes apply the exchanges in opposite orders.
 */
#include "EscapeSubstitution.h"

namespace {

bool IsSubstitute(int sub) { return sub >= 0 && sub <= 255; }

void Exchange(uint8_t (&map)[256], uint8_t a, int sub)
{
    if (!IsSubstitute(sub))
        return;
    // Swapping values, not indices, applies this exchange after whatever the map already does.
    for (uint8_t& v : map) {
        if (v == a)
            v = uint8_t(sub);
        else if (v == sub)
            v = a;
    }
}

void Apply(uint8_t* data, int n, const uint8_t (&map)[256])
{
    for (int i = 0; i < n; ++i)
        data[i] = map[data[i]];
}

void Identity(uint8_t (&map)[256])
{
    for (int v = 0; v < 256; ++v)
        map[v] = uint8_t(v);
}

} // namespace

void ChooseEscapeSubstitutes(uint8_t* data, int n, int& sub7D, int& sub7E)
{
    uint32_t histogram[256] = {};
    for (int i = 0; i < n; ++i)
        ++histogram[data[i]];

    // The two rarest values other than the escapes; ties keep the lower value.
    int rare1 = -1, rare2 = -1;
    uint32_t count1 = UINT32_MAX, count2 = UINT32_MAX;
    for (int v = 0; v < 256; ++v) {
        if (v == 0x7D || v == 0x7E)
            continue;
        // Strict comparisons keep the lowest byte value among equal counts, and the second rarest
        // is kept alongside.
        if (histogram[v] < count1) {
            rare2 = rare1;
            count2 = count1;
            rare1 = v;
            count1 = histogram[v];
        } else if (histogram[v] < count2) {
            rare2 = v;
            count2 = histogram[v];
        }
    }

    // A substitute pays when it saves more than the header byte announcing it.
    const bool first7D = histogram[0x7D] > histogram[0x7E];
    // The references are bound before both outputs are reset to -1, so assigning through them
    // later fills whichever escape is more frequent.
    int& firstSub = first7D ? sub7D : sub7E;
    int& secondSub = first7D ? sub7E : sub7D;
    const uint32_t firstCount = first7D ? histogram[0x7D] : histogram[0x7E];
    const uint32_t secondCount = first7D ? histogram[0x7E] : histogram[0x7D];
    sub7D = -1;
    sub7E = -1;
    // Example: 0x7D occurs 10 times, 0x7E 3 times, and the two rarest values occur 0 times each.
    // 10 > 1 picks the rarest for 0x7D, and 3 > 1 picks the second rarest for 0x7E. The second
    // escape is only considered when the first one won a substitute.
    if (firstCount > count1 + 1) {
        firstSub = rare1;
        if (secondCount > count2 + 1)
            secondSub = rare2;
    }
    SwapEscapeBytes(data, n, sub7D, sub7E);
}

void SwapEscapeBytes(uint8_t* data, int n, int sub7D, int sub7E)
{
    // With neither substitute in 0..255 the data is left untouched and no map is built.
    if (!IsSubstitute(sub7D) && !IsSubstitute(sub7E))
        return;
    uint8_t map[256];
    Identity(map);
    Exchange(map, 0x7D, sub7D);
    Exchange(map, 0x7E, sub7E);
    Apply(data, n, map);
}

void RestoreEscapeBytes(uint8_t* data, int n, int sub7D, int sub7E)
{
    if (!IsSubstitute(sub7D) && !IsSubstitute(sub7E))
        return;
    // The exchanges in reverse order, so even overlapping substitutes from a
    // peer are undone exactly.
    uint8_t map[256];
    Identity(map);
    Exchange(map, 0x7E, sub7E);
    Exchange(map, 0x7D, sub7D);
    Apply(data, n, map);
}
