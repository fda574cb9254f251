#pragma once

#include <string>

// The programs' command-line words ("DEMO", "SERVICE"): a word counts when
// the command line ends with it in any case, whatever stands before it, so
// "xdemo" counts and "DEMO " does not.
namespace CommandLine {

// The arguments after the program name, joined by single blanks, the way
// the Windows command line reached the programs.
std::string Join(int argc, const char* const* argv);
bool EndsWithWord(const std::string& commandLine, const std::string& word);

} // namespace CommandLine
