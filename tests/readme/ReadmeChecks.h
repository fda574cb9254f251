#pragma once

#include "ReadmeText.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// The checks of what a README states against what the code holds. Each
// gives one problem per line that says otherwise, naming the line, what it
// says and what the code holds; none when the README is right.
namespace ReadmeChecks {

using Problems = std::vector<std::string>;

// Every COM number the text gives a device, "COM17 (`/dev/ttyS0`)", and
// every range, "COM1 – COM8 (`/dev/ttyUSB0` – `/dev/ttyUSB7`)" or the same
// as a table row, against device(n), the port table's device of COM n.
Problems ComDevices(const ReadmeText& text, const std::function<std::string(int)>& device);

// The rows of the COM table ("| COM1 – COM8 | ...") cover first .. last,
// each number once.
Problems ComTableCovers(const ReadmeText& text, int first, int last);

// A setting the programs read, with its default as the Settings table
// writes it.
struct Setting {
    std::string key;
    std::string defaultText;
};

// The table of the "Settings" section (| key | default | meaning |),
// backticks dropped, against the settings the programs read: every row a
// key they read with its default, every key they read a row.
Problems Settings(const ReadmeText& text, const std::vector<Setting>& read);

// Every path under build/ the text gives ("build/tools/x/x") is one of
// programs, written the same way; a folder ("build/") or an elided path
// ("build/bench/...") is not a program's path.
Problems ProgramPaths(const ReadmeText& text, const std::set<std::string>& programs);

// Every path of the source tree the text gives (under scripts/, tests/,
// tools/, Common/, qvd/, tpz/, platform/, bench/ or .ci/) exists under
// sourceDir; a pattern ("tools/<program>/") or an elided path is skipped.
Problems SourcePaths(const ReadmeText& text, const std::string& sourceDir);

// Every link to a heading, "[..](#anchor)", names one of the text's headings.
Problems Links(const ReadmeText& text);

} // namespace ReadmeChecks
