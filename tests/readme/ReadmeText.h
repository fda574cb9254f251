#pragma once

#include <string>
#include <vector>

// A Markdown text as its lines, with its headings and the link anchors
// GitHub gives them. Lines inside fenced code blocks hold no heading.
class ReadmeText {
public:
    struct Heading {
        size_t line; // index into Lines()
        std::string text;
        std::string anchor;
    };

    // The file's lines; none when it cannot be read.
    static ReadmeText FromFile(const std::string& path);
    ReadmeText(std::string name, std::vector<std::string> lines);

    // The anchor GitHub makes of a heading's text: lower case, every
    // character but letters, digits, '-', '_' and blanks dropped, blanks
    // turned to '-'. (GitHub also keeps non-ASCII letters; these headings
    // have none.) A repeated anchor gets "-1", "-2" from the text's side.
    static std::string Anchor(const std::string& heading);

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<Heading>& Headings() const { return headings_; }
    // The heading a line stands under; nullptr before the first one.
    const Heading* HeadingOf(size_t line) const;
    // "README.md:12: ", naming a line by its number from 1.
    std::string Where(size_t line) const;

private:
    std::string name_;
    std::vector<std::string> lines_;
    std::vector<Heading> headings_;
};
