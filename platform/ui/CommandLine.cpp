/*
 * Rebuilds one command-line string from argv and tests its ending without regard to case.
 */
#include "CommandLine.h"

#include <cctype>

namespace CommandLine {

std::string Join(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

bool EndsWithWord(const std::string& commandLine, const std::string& word)
{
    if (word.empty() || commandLine.size() < word.size())
        return false;
    // Compares only the last word.size() bytes after toupper, so "run demo" and "xDEMO" both match
    // "DEMO".
    size_t start = commandLine.size() - word.size();
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(commandLine[start + i]))
            != std::toupper(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

} // namespace CommandLine
