/*
 * Turns the CPLD register word into ticks and captions, and writes or reads register 0 of the unit
 * at address 0. CpldOutputs keeps the last output word the unit accepted. SetBit builds the new
 * word from that stored word, and Write sends the whole word, storing it only when the unit takes
 * it.
 */
#include "CpldOutputs.h"

#include "CommandTries.h"
#include "FormatStr.h"
#include "TpzUser.h"

namespace tpz_monitor {

const char kMsgCpldWriteFailed[] = "Failed to write the CPLD outputs";

namespace {

constexpr uint8_t kAddress = 0;
constexpr uint8_t kRegister = 0;

} // namespace

std::array<bool, 16> CpldBits(uint16_t word)
{
    std::array<bool, 16> bits{};
    // Bit i becomes tick i; for example, word 0x0005 ticks boxes 0 and 2.
    for (int i = 0; i < 16; ++i)
        bits[i] = (word >> i) & 1;
    return bits;
}

std::string CpldReadCaption(uint16_t word) { return FormatStr("CPLD Read (0x%04X)", unsigned(word)); }

std::string CpldWriteCaption(uint16_t word) { return FormatStr("CPLD Write (0x%04X)", unsigned(word)); }

bool CpldOutputs::SetBit(GzpLink& link, const CommandPass& pass, int bit, bool on, LinkFailure* why)
{
    if (bit < 0 || bit > 15) {
        if (why)
            *why = LinkFailure::BadArgument;
        return false;
    }
    // The other 15 bits come from word_; for example, word_ 0x0003 with bit 1 off gives mask
    // 0x0002 and sends 0x0001.
    const uint16_t mask = static_cast<uint16_t>(1u << bit);
    return Write(link, pass, static_cast<uint16_t>(on ? (word_ | mask) : (word_ & ~mask)), why);
}

bool CpldOutputs::Write(GzpLink& link, const CommandPass& pass, uint16_t word, LinkFailure* why)
{
    TpzUser unit(link, kAddress);
    unit.Carry(pass);
    if (!monitor_common::CommandOnce(unit, why, [&] { return unit.WriteCpldRegister(kRegister, word); }))
        return false;
    // word_ changes only after the unit accepted the write, so after a failure Word() still holds
    // the old value.
    word_ = word;
    return true;
}

bool ReadCpldInputs(GzpLink& link, uint16_t& word)
{
    // The input read goes through TpzUser directly: it carries no pass and does not go through
    // CommandOnce.
    TpzUser unit(link, kAddress);
    return unit.ReadCpldRegister(kRegister, word);
}

} // namespace tpz_monitor
