#pragma once

#include <cstdint>

// The framing escapes 0x7D and 0x7E at two bytes each on the wire. When one of
// them is common in a payload it is exchanged with a rare byte value, which a
// header byte announces. A substitute below 0 or above 255 means none.

// Picks substitutes for 0x7D and 0x7E (-1 for none) and applies the exchange
// to data in place.
void ChooseEscapeSubstitutes(uint8_t* data, int n, int& sub7D, int& sub7E);
// Exchanges 0x7D with sub7D, then 0x7E with sub7E, in place.
void SwapEscapeBytes(uint8_t* data, int n, int sub7D, int sub7E);
// Undoes SwapEscapeBytes (for distinct substitutes it is the same exchange).
void RestoreEscapeBytes(uint8_t* data, int n, int sub7D, int sub7E);
