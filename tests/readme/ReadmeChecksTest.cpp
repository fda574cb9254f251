/*
 * Table-driven tests of the checks: each Case pairs a check with a few README lines and the exact
 * list of problems expected, order included, and RunCheck runs that check against fixed fixtures.
 * Device, kRead, kPrograms and the COM range 1 to 4 stand for what the code holds. A second suite
 * compares ReadmeText::Anchor with heading/anchor pairs, and one plain test checks how repeated
 * anchors are numbered.
 */
#include "ReadmeChecks.h"
#include "CaseName.h"
#include "ReadmeText.h"

#include <gtest/gtest.h>

// The checks the README is held to, each given a README changed in one
// place: the problem names the line, what it says and what the code holds.

namespace {

// A port table of the README's shape, small enough to write out.
std::string Device(int n)
{
    // COM1 and COM2 are ttyUSB0 and ttyUSB1, and COM3 on are ttyS: Device(4) is "/dev/ttyS1".
    if (n <= 2)
        return "/dev/ttyUSB" + std::to_string(n - 1);
    return "/dev/ttyS" + std::to_string(n - 3);
}

// The second key has the same text as kComRow's key after backticks are dropped, so SettingsAsRead
// passes only with both rows.
const std::vector<ReadmeChecks::Setting> kRead{{"A.Key", "QZVK"}, {"COM<n>", "the table"}};
// The build/tests program is left out of the ProgramPaths message, so ProgramPathMoved lists only
// build/tools/a/a.
const std::set<std::string> kPrograms{"build/tools/a/a", "build/tests/t/t"};

enum class Check { ComDevices, ComTable, Settings, ProgramPaths, Links };

ReadmeChecks::Problems RunCheck(Check check, const ReadmeText& text)
{
    switch (check) {
    case Check::ComDevices:
        return ReadmeChecks::ComDevices(text, Device);
    case Check::ComTable:
        // The range 1 to 4 matches the numbers Device's table is written for.
        return ReadmeChecks::ComTableCovers(text, 1, 4);
    case Check::Settings:
        return ReadmeChecks::Settings(text, kRead);
    case Check::ProgramPaths:
        return ReadmeChecks::ProgramPaths(text, kPrograms);
    case Check::Links:
        return ReadmeChecks::Links(text);
    }
    // Reached only for a value outside the enum, which returns no problems.
    return {};
}

const char kSettingsHead[] = "## Settings";
const char kTableHead[] = "| key | default | meaning |";
// The default `QZVK` equals kRead's default once backticks are dropped.
const char kPasswordRow[] = "| `A.Key` | `QZVK` | the password |";
const char kComRow[] = "| `COM<n>` | the table | a device |";

struct Case {
    const char* name;
    Check check;
    std::vector<std::string> lines;
    // The exact expected messages in order; empty when the README passes.
    ReadmeChecks::Problems problems;
};

class ReadmeCheckCases : public ::testing::TestWithParam<Case> {};

TEST_P(ReadmeCheckCases, NameTheLineAndWhatTheCodeHolds)
{
    const Case& c = GetParam();
    // Naming the text "README.md" makes each message start "README.md:<line>: ".
    EXPECT_EQ(RunCheck(c.check, ReadmeText("README.md", c.lines)), c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    ChangedReadmes, ReadmeCheckCases,
    ::testing::Values(
        Case{"ComTableAsThePortTable",
             Check::ComDevices,
             {"| COM1 – COM2 | `/dev/ttyUSB0` – `/dev/ttyUSB1` |", "| COM3 – COM4 | `/dev/ttyS0` – `/dev/ttyS1` |"},
             {}},
        Case{"ComRowOfAnotherDevice",
             Check::ComDevices,
             {"| COM", "| COM3 – COM4 | `/dev/ttyUSB0` – `/dev/ttyUSB1` |"},
             {"README.md:2: COM3 is `/dev/ttyUSB0` here; the port table holds `/dev/ttyS0`"}},
        Case{"ComRowOneOff",
             Check::ComDevices,
             {"| COM1 – COM2 | `/dev/ttyUSB1` – `/dev/ttyUSB2` |"},
             {"README.md:1: COM1 is `/dev/ttyUSB1` here; the port table holds `/dev/ttyUSB0`"}},
        Case{"ComRangeInProse",
             Check::ComDevices,
             {"an adapter is COM1 – COM2 (`/dev/ttyS0` – `/dev/ttyS1`)"},
             {"README.md:1: COM1 is `/dev/ttyS0` here; the port table holds `/dev/ttyUSB0`"}},
        Case{"ComRangeOfUnevenLengths",
             Check::ComDevices,
             {"| COM1 – COM2 | `/dev/ttyUSB0` – `/dev/ttyUSB4` |"},
             {"README.md:1: COM1 – COM2 | `/dev/ttyUSB0` – `/dev/ttyUSB4` does not pair each COM number with one "
              "device"}},
        Case{"OneComNumberInProse",
             Check::ComDevices,
             {"the built-in port is COM3 (`/dev/ttyS0`), not", "COM1 (`/dev/ttyS0`)"},
             {"README.md:2: COM1 is `/dev/ttyS0` here; the port table holds `/dev/ttyUSB0`"}},
        Case{"ComTableShort",
             Check::ComTable,
             {"| COM1 – COM3 | a |"},
             {"README.md: the COM table has no row for COM4, which the port table holds"}},
        Case{"ComTableTwice",
             Check::ComTable,
             {"| COM1 – COM2 | a |", "| COM2 – COM4 | b |"},
             {"README.md:2: COM2 was given a device on line 1 already"}},
        Case{"ComTableBeyond",
             Check::ComTable,
             {"| COM1 – COM5 | a |"},
             {"README.md:1: COM5 is outside the port table, COM1 to COM4"}},
        Case{"SettingsAsRead", Check::Settings, {kSettingsHead, kTableHead, kPasswordRow, kComRow}, {}},
        Case{"SettingsDefaultChanged",
             Check::Settings,
             {kSettingsHead, kTableHead, "| `A.Key` | `ABCD` | the password |", kComRow},
             {"README.md:3: the default of `A.Key` is \"ABCD\" here; the code's default is \"QZVK\""}},
        Case{"SettingsKeyNoProgramReads",
             Check::Settings,
             {kSettingsHead, kTableHead, kPasswordRow, kComRow, "| `B.Key` | 1 | more |"},
             {"README.md:5: no program reads the setting `B.Key`; the programs read `A.Key`, `COM<n>`"}},
        Case{"SettingsRowMissing",
             Check::Settings,
             {kSettingsHead, kTableHead, kComRow},
             {"README.md: the Settings table has no row for `A.Key`, which a program reads (default \"QZVK\")"}},
        Case{"SettingsRowInAnotherSection",
             Check::Settings,
             {kSettingsHead, kTableHead, kComRow, "## Other", kPasswordRow},
             {"README.md: the Settings table has no row for `A.Key`, which a program reads (default \"QZVK\")"}},
        Case{"ProgramPathsOfTheBuild",
             Check::ProgramPaths,
             {"    build/tools/a/a DEMO", "in `build/`, see `build/bench/...`"},
             {}},
        Case{"ProgramPathMoved",
             Check::ProgramPaths,
             {"text", "    build/tools/b/a"},
             {"README.md:2: `build/tools/b/a` is no program of the build; its programs outside build/tests/ are "
              "build/tools/a/a"}},
        Case{"LinksToHeadings",
             Check::Links,
             {"# Top", "## Texts: Windows-1252", "[x](#texts-windows-1252) [y](#top)"},
             {}},
        Case{"LinkToNoHeading",
             Check::Links,
             {"# Top", "see [it](#tops)"},
             {"README.md:2: the link #tops names no heading; the headings are #top"}},
        Case{"LinkToAHeadingInCode",
             Check::Links,
             {"```", "# Top", "```", "see [it](#top)"},
             {"README.md:4: the link #top names no heading; the headings are "}}),
    CaseName());

struct AnchorCase {
    const char* name;
    const char* heading;
    const char* anchor;
};

class ReadmeAnchors : public ::testing::TestWithParam<AnchorCase> {};

// Anchor is given the heading's text alone, without its '#' marks.
TEST_P(ReadmeAnchors, AreGitHubs) { EXPECT_EQ(ReadmeText::Anchor(GetParam().heading), GetParam().anchor); }

// Brackets, colons, apostrophes, commas and backticks are dropped, while hyphens and underscores
// stay: "Quick start (Debian 12)" becomes "quick-start-debian-12".
INSTANTIATE_TEST_SUITE_P(
    Headings, ReadmeAnchors,
    ::testing::Values(
        AnchorCase{"Brackets", "Quick start (Debian 12)", "quick-start-debian-12"},
        AnchorCase{"ColonAndHyphen", "Texts of units and files: Windows-1252", "texts-of-units-and-files-windows-1252"},
        AnchorCase{"Apostrophe", "When a monitor's unit stops answering", "when-a-monitors-unit-stops-answering"},
        AnchorCase{"Comma", "Failure messages, and ending a program", "failure-messages-and-ending-a-program"},
        AnchorCase{"CodeAndUnderscore", "The `run_tests` step", "the-run_tests-step"}),
    CaseName());

TEST(ReadmeHeadings, RepeatedGetNumbered)
{
    // The numbering counts across heading levels in line order, so three headings with the same
    // text give tests, tests-1 and tests-2.
    const ReadmeText text("README.md", {"# Tests", "## Tests", "### Tests"});
    ASSERT_EQ(text.Headings().size(), 3u);
    EXPECT_EQ(text.Headings()[0].anchor, "tests");
    EXPECT_EQ(text.Headings()[1].anchor, "tests-1");
    EXPECT_EQ(text.Headings()[2].anchor, "tests-2");
}

} // namespace
