/*
 * Each check walks the README's lines and returns a list of problem messages; a message about one
 * line starts with text.Where(i), naming the file and the line counted from 1, and a message about
 * something the whole README lacks starts with text.Name() alone. The unnamed helpers split table
 * rows into trimmed cells, drop backticks, collect the lines under a heading through
 * ReadmeText::HeadingOf, and pull path tokens out of a line with a given regex. The checks share
 * no state beyond their function-local static regexes, which are built on first use, so they can
 * run in any order.
 */
#include "ReadmeChecks.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

namespace ReadmeChecks {

namespace {

// Shows a value the way Markdown writes code, so A.Key appears in a message as `A.Key`.
std::string Quoted(const std::string& text) { return "`" + text + "`"; }

std::string Joined(const std::vector<std::string>& items)
{
    std::string joined;
    // The separator goes only between items; an empty list gives an empty string, which is why
    // LinkToAHeadingInCode expects "the headings are " with nothing after it.
    for (const auto& item : items)
        joined += (joined.empty() ? "" : ", ") + item;
    return joined;
}

std::string WithoutBackticks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '`'), text.end());
    return text;
}

std::string Trimmed(const std::string& text)
{
    // Only blanks are trimmed, not tabs; a cell of blanks alone becomes empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    // The length runs from the first to the last non-blank inclusive: "  ab " gives first 2 and
    // last 3, so substr(2, 2) is "ab".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table row "| a | b | c |".
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    // A cell is the text between one '|' and the next, so text before the first pipe and after the
    // last is dropped: "| a | b |" gives {"a", "b"}.
    size_t start = row.find('|');
    while (start != std::string::npos) {
        const size_t end = row.find('|', start + 1);
        if (end == std::string::npos)
            break;
        cells.push_back(Trimmed(row.substr(start + 1, end - start - 1)));
        // The closing pipe of one cell opens the next.
        start = end;
    }
    return cells;
}

// The lines of the section under the heading of that text, up to the next
// heading.
std::vector<size_t> SectionLines(const ReadmeText& text, const std::string& heading)
{
    std::vector<size_t> lines;
    for (size_t i = 0; i < text.Lines().size(); ++i) {
        const ReadmeText::Heading* under = text.HeadingOf(i);
        // HeadingOf gives the nearest heading at or above line i, so only lines whose own section
        // is this one are collected. The heading line itself is left out. Lines before the first
        // heading get nullptr and are skipped. A heading's text excludes its '#' marks, so a
        // heading of any level with this text counts.
        if (under && under->text == heading && under->line != i)
            lines.push_back(i);
    }
    return lines;
}

// The paths that begin after a blank, a backtick or a bracket and run over
// path characters; those ending in "..." or followed by a pattern's '<' or
// '*' are left out.
std::vector<std::string> PathsIn(const std::string& line, const std::regex& path)
{
    std::vector<std::string> paths;
    for (std::sregex_iterator it(line.begin(), line.end(), path), end; it != end; ++it) {
        // Group 1 is the blank, backtick or bracket (or line start) in front of the path; group 2
        // is the path itself.
        std::string found = (*it)[2];
        const size_t after = size_t(it->position(2) + it->length(2));
        // The character right after the match decides whether it is a pattern: in
        // "tools/<program>/" the match stops at "tools/" because '<' is not a path character, so
        // it is skipped.
        const bool pattern = after < line.size() && (line[after] == '<' || line[after] == '*');
        // "build/bench/..." matches in full because '.' is a path character, and the "..." ending
        // drops it.
        const bool elided = found.size() >= 3 && found.compare(found.size() - 3, 3, "...") == 0;
        if (pattern || elided)
            continue;
        // A sentence's full stop is not the path's.
        if (found.back() == '.')
            found.pop_back();
        paths.push_back(found);
    }
    return paths;
}

} // namespace

// Both forms are read on every line: ranges, which give a device per number, and single "COMn
// (`device`)" mentions. Each stated device is compared with device(n). The range regex uses the en
// dash '–' literally, so a range written with a plain '-' is not matched.
Problems ComDevices(const ReadmeText& text, const std::function<std::string(int)>& device)
{
    // COM<a> – COM<b>, then a table cell or a bracket, then the devices.
    static const std::regex range(
        "COM(\\d+) – COM(\\d+)(?: \\| | \\()`(/dev/[A-Za-z]+)(\\d+)` – `(/dev/[A-Za-z]+)(\\d+)`");
    static const std::regex single("COM(\\d+) \\(`(/dev/[A-Za-z]+\\d+)`\\)");
    Problems problems;
    for (size_t i = 0; i < text.Lines().size(); ++i) {
        const std::string& line = text.Lines()[i];
        for (std::sregex_iterator it(line.begin(), line.end(), range), end; it != end; ++it) {
            // Groups 1 and 2 are the COM numbers; groups 3 and 5 are the device names without
            // their digits; groups 4 and 6 are the device numbers.
            const int first = std::stoi((*it)[1]), last = std::stoi((*it)[2]);
            const std::string name = (*it)[3], lastName = (*it)[5];
            const int firstDevice = std::stoi((*it)[4]), lastDevice = std::stoi((*it)[6]);
            // A range must stay on one device name and span as many devices as COM numbers. COM1 –
            // COM2 against ttyUSB0 – ttyUSB4 spans 1 against 4, so it gets this single message and
            // no per-number check.
            if (name != lastName || last - first != lastDevice - firstDevice) {
                problems.push_back(text.Where(i) + it->str() + " does not pair each COM number with one device");
                continue;
            }
            for (int n = first; n <= last; ++n) {
                // COM n pairs with device number firstDevice + (n - first): for COM3 – COM4 with
                // ttyUSB0, COM3 is ttyUSB0 and COM4 is ttyUSB1.
                const std::string said = name + std::to_string(firstDevice + n - first);
                if (device(n) != said) {
                    problems.push_back(text.Where(i) + "COM" + std::to_string(n) + " is " + Quoted(said)
                                       + " here; the port table holds " + Quoted(device(n)));
                    // Only the first mismatch of a range is reported, so a range shifted by one
                    // gives one problem rather than one per number.
                    break;
                }
            }
        }
        // A single mention needs ")" right after the device's closing backtick. A range written in
        // prose has " – " there instead, so its numbers are not reported twice.
        for (std::sregex_iterator it(line.begin(), line.end(), single), end; it != end; ++it) {
            const int n = std::stoi((*it)[1]);
            if (device(n) != (*it)[2])
                problems.push_back(text.Where(i) + "COM" + std::to_string(n) + " is " + Quoted((*it)[2])
                                   + " here; the port table holds " + Quoted(device(n)));
        }
    }
    return problems;
}

Problems ComTableCovers(const ReadmeText& text, int first, int last)
{
    // Matches only at line start, so a COM range written in prose is no table row.
    static const std::regex row("^\\| COM(\\d+) – COM(\\d+) \\|");
    // Maps each COM number to the index of the first row that covered it, for the duplicate
    // message.
    std::map<int, size_t> rowOf;
    Problems problems;
    for (size_t i = 0; i < text.Lines().size(); ++i) {
        std::smatch match;
        if (!std::regex_search(text.Lines()[i], match, row))
            continue;
        // A row written backwards, such as COM4 – COM2, covers nothing and gets no message.
        for (int n = std::stoi(match[1]); n <= std::stoi(match[2]); ++n) {
            // Out-of-range numbers are reported but not recorded, so they never also count as
            // duplicates.
            if (n < first || n > last)
                problems.push_back(text.Where(i) + "COM" + std::to_string(n) + " is outside the port table, COM"
                                   + std::to_string(first) + " to COM" + std::to_string(last));
            else if (!rowOf.emplace(n, i).second)
                problems.push_back(text.Where(i) + "COM" + std::to_string(n) + " was given a device on line "
                                   + std::to_string(rowOf[n] + 1) + " already");
        }
    }
    // Each number in first..last that no row covers gets its own file-level message; first > last
    // gives none.
    for (int n = first; n <= last; ++n)
        if (!rowOf.count(n))
            problems.push_back(text.Name() + ": the COM table has no row for COM" + std::to_string(n)
                               + ", which the port table holds");
    return problems;
}

Problems Settings(const ReadmeText& text, const std::vector<Setting>& read)
{
    std::map<std::string, std::string> defaults;
    std::vector<std::string> keys;
    // If a key is read twice, the last default wins, and the key is listed twice in the "programs
    // read" message.
    for (const Setting& setting : read) {
        defaults[setting.key] = setting.defaultText;
        keys.push_back(Quoted(setting.key));
    }
    Problems problems;
    std::set<std::string> rows;
    for (size_t i : SectionLines(text, "Settings")) {
        const std::string& line = text.Lines()[i];
        // Only rows whose first cell is code count, which skips the header row and the separator
        // row.
        if (line.rfind("| `", 0) != 0)
            continue;
        const std::vector<std::string> cells = Cells(line);
        // Backticks are dropped so that the cell `A.Key` matches the key A.Key.
        const std::string key = WithoutBackticks(cells[0]);
        // An unknown key is recorded too, so that the check that every read key has a row depends
        // only on what rows exist.
        rows.insert(key);
        const auto it = defaults.find(key);
        if (it == defaults.end())
            problems.push_back(text.Where(i) + "no program reads the setting " + Quoted(key) + "; the programs read "
                               + Joined(keys));
        else if (cells.size() < 2 || WithoutBackticks(cells[1]) != it->second)
            problems.push_back(text.Where(i) + "the default of " + Quoted(key) + " is \""
                               + (cells.size() < 2 ? std::string() : WithoutBackticks(cells[1]))
                               + "\" here; the code's default is \"" + it->second + "\"");
    }
    // Only rows inside the Settings section count, so a row under another heading still leaves the
    // key missing, as in SettingsRowInAnotherSection.
    for (const Setting& setting : read)
        if (!rows.count(setting.key))
            problems.push_back(text.Name() + ": the Settings table has no row for " + Quoted(setting.key)
                               + ", which a program reads (default \"" + setting.defaultText + "\")");
    return problems;
}

Problems ProgramPaths(const ReadmeText& text, const std::set<std::string>& programs)
{
    // The path must end on a character other than '/', so a bare folder such as "build/" never
    // matches.
    static const std::regex path("(^|[\\s`(])(build/[A-Za-z0-9_./-]*[A-Za-z0-9_.-])");
    std::vector<std::string> names;
    // The message lists only programs outside build/tests/, but a found path is checked against
    // all of programs, so a test program's path still passes.
    for (const auto& program : programs)
        if (program.rfind("build/tests/", 0) != 0)
            names.push_back(program);
    Problems problems;
    for (size_t i = 0; i < text.Lines().size(); ++i)
        for (const std::string& found : PathsIn(text.Lines()[i], path))
            if (!programs.count(found))
                problems.push_back(text.Where(i) + Quoted(found)
                                   + " is no program of the build; its programs outside build/tests/ are "
                                   + Joined(names));
    return problems;
}

Problems SourcePaths(const ReadmeText& text, const std::string& sourceDir)
{
    // Only the listed top-level directories are checked. Unlike ProgramPaths, a path may end in
    // '/', so folders are checked for existence too.
    static const std::regex path("(^|[\\s`(])((?:scripts|tests|tools|Common|qvd|tpz|platform|bench|\\.ci)/"
                                 "[A-Za-z0-9_./-]*)");
    Problems problems;
    for (size_t i = 0; i < text.Lines().size(); ++i)
        for (const std::string& found : PathsIn(text.Lines()[i], path))
            if (!std::filesystem::exists(sourceDir + "/" + found))
                problems.push_back(text.Where(i) + Quoted(found) + " is not in the source tree");
    return problems;
}

Problems Links(const ReadmeText& text)
{
    // Captures the anchor after "](#" up to ')' or a blank; links to other pages are not looked
    // at.
    static const std::regex link("\\]\\(#([^)\\s]*)\\)");
    std::set<std::string> anchors;
    std::vector<std::string> names;
    for (const auto& heading : text.Headings()) {
        // Anchors carry their repeat numbers, and headings inside fenced code are absent, so a
        // link to such a heading fails. The comparison is exact, so case matters.
        anchors.insert(heading.anchor);
        names.push_back("#" + heading.anchor);
    }
    Problems problems;
    for (size_t i = 0; i < text.Lines().size(); ++i) {
        const std::string& line = text.Lines()[i];
        for (std::sregex_iterator it(line.begin(), line.end(), link), end; it != end; ++it)
            if (!anchors.count((*it)[1]))
                problems.push_back(text.Where(i) + "the link #" + (*it)[1].str()
                                   + " names no heading; the headings are " + Joined(names));
    }
    return problems;
}

} // namespace ReadmeChecks
