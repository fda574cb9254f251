/*
 * Tests CommandLine's two helpers: EndsWithWord, which matches a word only at the very end of a
 * line and in any case, and Join, which rebuilds the arguments after the program name.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, WordCountsOnlyAtTheVeryEndInAnyCase)
{
    struct Case {
        const char* line;
        bool demo;
    };
    // Matching ignores case and needs nothing before the word ("xdemo"), but nothing may follow
    // it: a trailing space, another word or an extra letter each fail.
    const Case cases[] = {
        {"DEMO", true},   {"demo", true}, {"DeMo", true}, {"-x DEMO", true}, {"xdemo", true},
        {"DEMO ", false}, {"", false},    {"DEM", false}, {"DEMO x", false}, {"DEMOS", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::EndsWithWord(c.line, "DEMO"), c.demo) << '"' << c.line << '"';
    EXPECT_TRUE(CommandLine::EndsWithWord("tool service", "SERVICE"));
}

TEST(CommandLine, JoinsTheArgumentsAfterTheProgramName)
{
    const char* argv[] = {"/usr/bin/tpz_config", "-v", "DEMO"};
    // argv[0] is skipped and the rest are joined with single spaces, so a count of 1 gives an
    // empty string.
    EXPECT_EQ(CommandLine::Join(3, argv), "-v DEMO");
    EXPECT_EQ(CommandLine::Join(1, argv), "");
}

} // namespace
