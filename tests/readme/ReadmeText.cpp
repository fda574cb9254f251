/*
 * The constructor indexes the headings once. It skips fenced code blocks and numbers repeated
 * anchors. HeadingOf and Where then serve the checks' lookups and messages.
 */
#include "ReadmeText.h"

#include <cctype>
#include <fstream>
#include <map>

ReadmeText ReadmeText::FromFile(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const size_t slash = path.rfind('/');
    // An unreadable file gives no lines. The name is the part after the last '/', so
    // "/src/README.md" is named "README.md".
    return ReadmeText(slash == std::string::npos ? path : path.substr(slash + 1), std::move(lines));
}

ReadmeText::ReadmeText(std::string name, std::vector<std::string> lines)
    : name_(std::move(name)), lines_(std::move(lines))
{
    std::map<std::string, int> seen;
    bool fenced = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        // The fence line holds no heading itself, and an unclosed fence hides every heading after
        // it.
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced || line.empty() || line[0] != '#')
            continue;
        const size_t text = line.find_first_not_of('#');
        // The '#' marks must be followed by a blank: "#tag" and a line of '#' alone are skipped.
        if (text == std::string::npos || line[text] != ' ')
            continue;
        Heading heading{i, line.substr(text + 1), Anchor(line.substr(text + 1))};
        // The first heading with an anchor keeps it bare; later ones get -1, -2 in line order.
        const int count = seen[heading.anchor]++;
        if (count > 0)
            heading.anchor += "-" + std::to_string(count);
        headings_.push_back(heading);
    }
}

std::string ReadmeText::Anchor(const std::string& heading)
{
    std::string anchor;
    for (unsigned char c : heading) {
        // The c < 0x80 test drops non-ASCII bytes.
        if (std::isalnum(c) && c < 0x80)
            anchor += char(std::tolower(c));
        else if (c == '-' || c == '_')
            anchor += char(c);
        else if (c == ' ')
            anchor += '-';
    }
    return anchor;
}

const ReadmeText::Heading* ReadmeText::HeadingOf(size_t line) const
{
    const Heading* found = nullptr;
    // headings_ is in line order, so the last heading at or before the line wins.
    for (const Heading& heading : headings_)
        if (heading.line <= line)
            found = &heading;
    return found;
}

std::string ReadmeText::Where(size_t line) const { return name_ + ":" + std::to_string(line + 1) + ": "; }
