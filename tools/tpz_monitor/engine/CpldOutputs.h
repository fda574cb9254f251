#pragma once

#include "LinkFailure.h"
#include "UnitGate.h"

#include <array>
#include <cstdint>
#include <string>

class GzpLink;

namespace tpz_monitor {

// The CPLD service panel's data side: register 0 holds the input word (read)
// and the output word (written: relays, LEDs, buzzer).

// Bit i of word as tick i.
std::array<bool, 16> CpldBits(uint16_t word);
// "CPLD Read (0x%04X)" and "CPLD Write (0x%04X)".
std::string CpldReadCaption(uint16_t word);
std::string CpldWriteCaption(uint16_t word);

// The output word as the unit holds it. The unit cannot be asked for its
// output word, so this is the last word it accepted (0 until the first write,
// as the boxes start clear). A click asks for one bit; the boxes then show
// Word(), which a failed write leaves as it was.
class CpldOutputs {
public:
    uint16_t Word() const { return word_; }
    // Writes the whole word with bit 0..15 set or cleared, carrying pass
    // (UnitGate); false when the unit did not take it (or bit is out of
    // range, BadArgument), why (may be null) telling the reason.
    bool SetBit(GzpLink& link, const CommandPass& pass, int bit, bool on, LinkFailure* why = nullptr);
    bool Write(GzpLink& link, const CommandPass& pass, uint16_t word, LinkFailure* why = nullptr);

private:
    uint16_t word_ = 0;
};

// One read of the input word.
bool ReadCpldInputs(GzpLink& link, uint16_t& word);

extern const char kMsgCpldWriteFailed[];

} // namespace tpz_monitor
