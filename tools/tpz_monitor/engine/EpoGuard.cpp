/*
 * Parses the EPO guard setting: it trims blanks and tabs, detects a "0x" prefix, then accumulates
 * digits while checking the 16-bit limit.
 */
#include "EpoGuard.h"

#include <cctype>

namespace tpz_monitor {

bool ParseEpoGuard(const std::string& text, uint16_t& guard)
{
    size_t begin = text.find_first_not_of(" \t");
    // For a text of blanks only, npos + 1 wraps to 0, but the begin check that follows returns
    // before end is used.
    const size_t end = text.find_last_not_of(" \t") + 1;
    if (begin == std::string::npos)
        return false;
    unsigned base = 10;
    // The prefix needs at least one character after it, so "0x" alone stays decimal and fails at
    // the 'x'.
    if (end - begin > 2 && text[begin] == '0' && (text[begin + 1] == 'x' || text[begin + 1] == 'X')) {
        base = 16;
        begin += 2;
    }
    unsigned long value = 0;
    for (size_t i = begin; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned digit;
        if (std::isdigit(c))
            digit = unsigned(c - '0');
        else if (base == 16 && std::isxdigit(c))
            digit = unsigned(std::tolower(c) - 'a' + 10);
        else
            return false;
        value = value * base + digit;
        // The limit is checked after each digit, so the value stays small; for example, "65536"
        // fails on its last digit.
        if (value > 0xFFFF)
            return false;
    }
    guard = static_cast<uint16_t>(value);
    return true;
}

} // namespace tpz_monitor
