// The configuration text dump, against a checked-in dump of the factory
// defaults and line by line for the record lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "QvdfConfig.h"
#include "QvdfConfigV3.h"

namespace {

// Runs config.Dump into an in-memory stream and returns what was written; extra arguments, such as
// the label set, are passed through to Dump.
template <typename Config, typename... Args>
std::string DumpText(const Config& config, Args... args)
{
    char* data = nullptr;
    size_t size = 0;
    // open_memstream allocates `data` itself; fclose flushes it and sets `size`, so the string is
    // built only after fclose and the memory is released with free.
    FILE* f = open_memstream(&data, &size);
    config.Dump(f, args...);
    std::fclose(f);
    std::string text(data, size);
    std::free(data);
    return text;
}

// Reads the whole file as bytes; a missing file gives an empty string, which the callers'
// ASSERT_FALSE(expected.empty()) catches.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

QvdfConfig Defaults()
{
    QvdfConfig c;
    c.SetDefaults();
    return c;
}

TEST(QvdfDump, FactoryDefaultsMatchTheExpectedText)
{
    const std::string expected = ReadFile(PDU_QVD_TEST_DATA "/qvdf_defaults.qvdf.txt");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(DumpText(Defaults()), expected);
    // The Monitor labels produce the same text as the default labels.
    EXPECT_EQ(DumpText(Defaults(), DumpLabels::Monitor), expected);
}

TEST(QvdfDump, ConfigToolNamesTheLargePanelFields)
{
    std::string expected = ReadFile(PDU_QVD_TEST_DATA "/qvdf_defaults.qvdf.txt");
    // The ConfigTool labels differ only in two field names; everything else matches the checked-in
    // dump.
    ReplaceAll(expected, "Reserved2: ", "Large Panel CT Connections: ");
    ReplaceAll(expected, "Reserved3: ", "Large Panel Type: ");
    EXPECT_EQ(DumpText(Defaults(), DumpLabels::ConfigTool), expected);
}

TEST(QvdfDump, RecordLinesAndPrefixes)
{
    QvdfConfig c = Defaults();
    PanelBlock& a = c.Panels[0];
    a.Panel.BreakerCnt = 10;
    for (int i = 0; i < 10; ++i) {
        a.Breakers[i].Name = "BR" + std::to_string(i + 1);
        a.Breakers[i].Position = uint16_t(i + 1);
        a.Breakers[i].Poles = 1;
    }
    BreakerConfig& first = a.Breakers[0];
    first.Rating = 20;
    first.Poles = 2;
    // In the dump each CT number is printed one higher, so {5, 6, 127} appears as [6 7 128] and
    // the default 127 as 128.
    first.Ct = {5, 6, 127};
    first.OverCurrentAlarm = 80;
    first.OverCurrentWarning = 70;
    first.UnderCurrentAlarm = 1;
    first.Hysteresis = 5;
    // A 40-character name fills its field with no blanks in front, so the columns that follow it
    // still line up.
    a.Breakers[9].Name = std::string(40, 'L');
    a.Panel.SubfeedCnt = 1;
    SubfeedConfig& s = a.Subfeeds[0];
    s.Name = "AUX FEED";
    s.Rating = 100;
    s.Placement = 2;
    s.Position = 12;
    s.Poles = 3;
    s.OverCurrentAlarm = 90;
    s.OverCurrentWarning = 85;
    s.NeutralOverCurrent = 100;
    s.GroundOverCurrent = 10;
    s.Hysteresis = 15;
    s.Ct = {7, 8, 9, 10, 127, 127};
    // The passwords are set only to prove that they do not appear in the dump.
    c.Panels[1].Panel.Password1 = "SECRET1";
    c.Panels[1].Panel.Password2 = "SECRET2";

    const std::string text = DumpText(c);
    const std::string lines[] = {
        "\nBreaker # 1:                              BR1   20  1 2 [  6   7 128]   80   70    1  5\n",
        "\nBreaker # 2:                              BR2    0  2 1 [128 128 128]    0    0    0  0\n",
        "\nBreaker #10: " + std::string(40, 'L') + "    0 10 1 [128 128 128]    0    0    0  0\n\n",
        "\nSubfeed # 1:                        AUX FEED  100 [2 12:3]  90  85 100  10 15 [  8   9  10  11 128 128]\n"
        "\nPanel B Configuration\n",
    };
    for (const std::string& line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << "passwords never reach a dump";
    EXPECT_NE(text.find("BreakerCnt: 10\n"), std::string::npos);
}

TEST(QvdfDump, ListsStopAtTheRecordArrays)
{
    QvdfConfig c = Defaults();
    // Counts larger than the record arrays are printed as set, but the list stops at the last
    // record: breaker 84 and subfeed 16.
    c.Panels[0].Panel.BreakerCnt = 300;
    c.Panels[1].Panel.SubfeedCnt = 17;
    const std::string text = DumpText(c);
    EXPECT_NE(text.find("BreakerCnt: 300\n"), std::string::npos);
    EXPECT_NE(text.find("Breaker #84: "), std::string::npos);
    EXPECT_EQ(text.find("Breaker #85: "), std::string::npos);
    EXPECT_NE(text.find("Subfeed #16:"), std::string::npos);
    EXPECT_EQ(text.find("Subfeed #17:"), std::string::npos);
}

TEST(QvdfDump, SchemaThreeDumpLines)
{
    QvdfConfigV3 c;
    c.Unit.UnitName = "OLD";
    c.Unit.GzpAddr = 3;
    c.Unit.AdcFactor = 1.5f;
    c.Unit.IScaleFactor[15] = 0.25f;
    c.Panels[0].Panel.BreakerCnt = 1;
    c.Panels[0].Breakers[0].Name = "B";
    c.Panels[0].Panel.SubfeedCnt = 1;
    c.Panels[0].Subfeeds[0].Name = "S";
    c.Panels[0].Subfeeds[0].Position = 4;
    c.Panels[0].Subfeeds[0].Poles = 3;
    c.Panels[1].Panel.BreakerCnt = 99;
    c.Panels[1].Panel.Password1 = "SECRET";
    c.Cts[0].Amps = 0.25f;
    const std::string text = DumpText(c);
    // rfind with position 0 can only match at the start, so this checks that the dump begins with
    // this text.
    EXPECT_EQ(text.rfind("SchemaVersion: 3\n\nUnit Configuration\n\nUnit Name: OLD\nGzpAddr: 3\nAdcFactor: 1.500000\n"
                         "VScaleFactor: 0.000000\nIScaleFactor[0]: 0.000000\n",
                         0),
              0u);
    const std::string lines[] = {
        "IScaleFactor[15]: 0.250000\nIGainFactor: 0.000000\n\nPanel A Configuration\n\nPanelName: \n",
        "Password1: ********\nPassword2: ********\nReserved1: 0\n",
        "OverFrequencySetpoint: 0\nUnderFrequncySetpoint: 0\n",
        "\nBreaker # 1:                                B    0  0 0 [128 128 128]    0    0    0  0\n\n",
        "Subfeed # 1:                               S    0 [ 4:3]   0   0   0   0 [128 128 128 128 128 128]\n",
        "\nCT #  1:    0:0     0  0     0.2500A (0)\n",
    };
    for (const std::string& line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
    // The schema-3 arrays hold 42 breakers, so a count of 99 lists only breakers 1 to 42.
    EXPECT_NE(text.find("Breaker #42: "), std::string::npos) << "a count past 42 lists the 42 records";
    EXPECT_EQ(text.find("Breaker #43: "), std::string::npos);
}

} // namespace
