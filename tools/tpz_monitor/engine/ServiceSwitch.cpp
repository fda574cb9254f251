/*
 * Checks, ignoring case, whether the command line's last seven characters spell SERVICE.
 */
#include "ServiceSwitch.h"

#include <cctype>

namespace tpz_monitor {

bool EndsWithServiceWord(const std::string& commandLine)
{
    static const char kWord[] = "SERVICE";
    // sizeof counts the terminating null, hence the minus one.
    constexpr size_t kLength = sizeof(kWord) - 1;
    if (commandLine.size() < kLength)
        return false;
    const size_t start = commandLine.size() - kLength;
    for (size_t i = 0; i < kLength; ++i) {
        // The cast to unsigned char keeps toupper defined for negative chars.
        if (std::toupper(static_cast<unsigned char>(commandLine[start + i])) != kWord[i])
            return false;
    }
    return true;
}

} // namespace tpz_monitor
