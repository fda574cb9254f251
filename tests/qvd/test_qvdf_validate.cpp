// Validation and correction of a QVDF configuration: one row per rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Buffer.h"
#include "CaseName.h"
#include "QvdfConfig.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every record of the configuration, counts or not, for "nothing changed".
Bytes AllBytes(const QvdfConfig& c)
{
    Buffer b(200000);
    PutUnitConfig(b, c.Unit);
    for (const PanelBlock& block : c.Panels) {
        PutPanelConfig(b, block.Panel);
        for (const BreakerConfig& br : block.Breakers)
            PutBreakerConfig(b, br);
        for (const SubfeedConfig& s : block.Subfeeds)
            PutSubfeedConfig(b, s);
    }
    for (const CtConfig& ct : c.Cts)
        PutCtConfig(b, ct);
    // Copies the bytes written so far, starting at offset 0.
    return Bytes(b.ReadAt(0), b.ReadAt(0) + b.Readable());
}

// Adds a breaker in use whose CTs carry the voltage indexes it expects.
BreakerConfig& AddBreaker(QvdfConfig& c, int panel, uint16_t position, std::vector<uint16_t> cts,
                          const char* name = "BR1")
{
    PanelBlock& block = c.Panels[panel];
    // Takes the first unused breaker record and raises the count, so breakers are added in order
    // and the panel's count must start below the record count.
    BreakerConfig& b = block.Breakers[block.Panel.BreakerCnt++];
    b.Name = name;
    b.Position = position;
    b.Poles = uint16_t(cts.size());
    for (size_t j = 0; j < cts.size(); ++j) {
        b.Ct[j] = cts[j];
        // CT numbers at or past kCtCount are left untouched, so a row can map a pole to a CT such
        // as 127 or 200.
        if (cts[j] < kCtCount)
            c.Cts[cts[j]].VoltageIndex = uint16_t((position + j - 1) % 3 + 3 * panel);
    }
    return b;
}

// Adds a three-pole subfeed in use on X, Y, Z; its CTs carry the expected
// voltage indexes.
SubfeedConfig& AddSubfeed(QvdfConfig& c, int panel, uint16_t placement, uint16_t position, std::array<uint16_t, 3> cts,
                          const char* name = "SF1")
{
    PanelBlock& block = c.Panels[panel];
    // Takes the first unused subfeed record and raises the count, as AddBreaker does.
    SubfeedConfig& s = block.Subfeeds[block.Panel.SubfeedCnt++];
    s.Name = name;
    s.Placement = placement;
    s.Position = position;
    s.Poles = 3;
    for (int i = 0; i < 3; ++i) {
        s.Ct[i] = cts[i];
        // In placement 2 (Aux) the signals take offsets 0, 1 and 2 whatever the position.
        // Elsewhere they rotate like breaker poles, so position 2 gives 1, 2 and 0.
        const unsigned offset = placement == 2 ? unsigned(i) : (position + i - 1u) % 3u;
        // Unlike AddBreaker, this helper needs every CT number to lie inside the table.
        c.Cts[cts[i]].VoltageIndex = uint16_t(offset + 3 * panel);
    }
    return s;
}

// Builds the expected path lines for modules firstModule through lastModule inclusive. All share
// the same old and expected path, and each ends in CR LF, as Validate's lists do.
std::string ModulePathMessages(char panel, int firstModule, int lastModule, int was, int should)
{
    std::string text;
    for (int m = firstModule; m <= lastModule; ++m)
        text += std::string("Panel ") + panel + ": CT 'Module " + std::to_string(m)
            + "' has incorrect signal path: " + std::to_string(was) + " (should be " + std::to_string(should) + ")\r\n";
    return text;
}

// Builds the expected lines for panel A once its main board is corrected: first the five feed CTs
// X, Y, Z, N and G with their own paths, then Large 1 to 9, each found at 3 and expected at 15.
std::string MainBoardPathMessages()
{
    std::string text;
    const char* feed[] = {"Panel X", "Panel Y", "Panel Z", "Panel N", "Panel G"};
    const int was[] = {0, 0, 0, 1, 2};
    const int should[] = {4, 4, 4, 5, 6};
    for (int k = 0; k < 5; ++k)
        text += std::string("Panel A: CT '") + feed[k] + "' has incorrect signal path: " + std::to_string(was[k])
            + " (should be " + std::to_string(should[k]) + ")\r\n";
    for (int l = 1; l <= 9; ++l)
        text += "Panel A: CT 'Large " + std::to_string(l) + "' has incorrect signal path: 3 (should be 15)\r\n";
    return text;
}

// Describes one validation rule: a mutation of the factory defaults and what Validate must return
// with and without correction. In these flags 2 marks a minor finding, 1 a correction made and 4 a
// serious finding. So 3 is a corrected minor finding, and 6 is both kinds uncorrected.
struct Rule {
    const char* name;
    std::function<void(QvdfConfig&)> mutate;
    int flags;              // without correction
    std::string minor;      // without correction; "" means "None.\r\n"
    std::string serious;    // the same with and without correction
    int fixedFlags;         // with correction
    // Empty means the list produced with correction equals minor.
    std::string fixedMinor; // with correction, when it differs from minor
    // Optional extra checks, run on the configuration after correction.
    std::function<void(const QvdfConfig&)> afterFix;
};

// Lets gtest show a failing row by its name.
void PrintTo(const Rule& rule, std::ostream* os) { *os << rule.name; }

// Validate writes "None.\r\n" into a list that has no findings. The returned pointer is valid only
// as long as s lives.
const char* OrNone(const std::string& s) { return s.empty() ? "None.\r\n" : s.c_str(); }

class ValidateRule : public ::testing::TestWithParam<Rule> {
protected:
    // Each rule starts from the factory defaults, which pass clean (see FactoryDefaultsPassClean),
    // so the rule's mutation alone causes the findings.
    QvdfConfig Prepared() const
    {
        QvdfConfig c;
        c.SetDefaults();
        GetParam().mutate(c);
        return c;
    }
};

TEST_P(ValidateRule, WithoutCorrectionReportsAndChangesNothing)
{
    const Rule& rule = GetParam();
    QvdfConfig c = Prepared();
    const Bytes before = AllBytes(c);
    // Both lists start with text, so the test shows that Validate replaces them rather than
    // appending.
    std::string minor = "old", serious = "old";
    EXPECT_EQ(c.Validate(false, &minor, &serious), rule.flags);
    EXPECT_EQ(minor, OrNone(rule.minor));
    EXPECT_EQ(serious, OrNone(rule.serious));
    // Comparing every serialized record proves that validation without correction changes no
    // field.
    EXPECT_EQ(AllBytes(c), before);
}

TEST_P(ValidateRule, WithCorrection)
{
    const Rule& rule = GetParam();
    QvdfConfig c = Prepared();
    std::string minor, serious;
    EXPECT_EQ(c.Validate(true, &minor, &serious), rule.fixedFlags);
    EXPECT_EQ(minor, OrNone(rule.fixedMinor.empty() ? rule.minor : rule.fixedMinor));
    EXPECT_EQ(serious, OrNone(rule.serious));
    if (rule.afterFix)
        rule.afterFix(c);
    // The re-check runs only when something was corrected and nothing serious remains. Serious
    // findings survive correction and would keep the flags nonzero.
    if ((rule.fixedFlags & QvdfConfig::kSeriousFinding) == 0 && (rule.fixedFlags & QvdfConfig::kCorrected)) {
        // A corrected configuration has nothing left to correct.
        EXPECT_EQ(c.Validate(false, &minor, &serious), 0) << minor << serious;
    }
}

const Rule kRules[] = {
    // Minor findings.
    {"LayoutOfInstalledPanel", [](QvdfConfig& c) { c.Panels[0].Panel.Layout = 2; }, 2,
     "Panel A: Layout is invalid (was 2 should be 0 or 1)\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_EQ(c.Panels[0].Panel.Layout, 1); }},
    {"LayoutOfPanelNotInstalled",
     [](QvdfConfig& c) {
         // The layout is not checked in a panel that is not installed.
         c.Panels[1].Panel.Installed = false;
         c.Panels[1].Panel.Layout = 2;
     },
     0, "", "", 0, "", nullptr},
    {"CrossConfiguration",
     [](QvdfConfig& c) {
         // CTs 10 and 11 lie in panel A's block, and CTs 70 to 72 lie in panel B's block, which
         // starts at 59. So each panel uses the other's CTs.
         AddBreaker(c, 1, 1, {10});
         AddBreaker(c, 1, 2, {11}, "BR2");
         AddSubfeed(c, 0, 2, 1, {70, 71, 72});
     },
     2, "Cross-configuration is required but not specified\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_TRUE(c.Unit.CrossConfig); }},
    {"SignalPath", [](QvdfConfig& c) { c.Cts[60].SignalPath = 5; }, 2,
     "Panel B: CT 'Panel Y' has incorrect signal path: 5 (should be 0)\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_EQ(c.Cts[60].SignalPath, 0); }},
    {"SignalPathWithCrossConfigName",
     [](QvdfConfig& c) {
         // CT 116 is panel B's CT 57. With cross-configuration on, it is reported as 'B-Spare 2'
         // and expected on path 11.
         c.Unit.CrossConfig = true;
         c.Cts[59 + 57].SignalPath = 0;
     },
     2, "Panel B: CT 'B-Spare 2' has incorrect signal path: 0 (should be 11)\r\n", "", 3, "", nullptr},
    {"MainBoardNotSupported",
     [](QvdfConfig& c) {
         // Board type 3 is corrected to 4. CT 56, 'Spare 1', is off its path in both runs.
         c.Panels[0].Panel.MainBoardType = 3;
         c.Cts[56].SignalPath = 0;
     },
     2,
     "Panel A: CT 'Spare 1' has incorrect signal path: 0 (should be 11)\r\n"
     "Panel A: Main interface board type 'QVD-JXN-G2' not supported by QVDF\r\n",
     "", 3,
     "Panel A: CT 'Spare 1' has incorrect signal path: 0 (should be 11)\r\n"
     "Panel A: Main interface board type 'QVD-JXN-G2' not supported by QVDF\r\n"
         + MainBoardPathMessages(),
     [](const QvdfConfig& c) {
         // After the board changes, the CTs it serves are checked against its paths, which adds
         // the MainBoardPathMessages lines to the corrected list. CT 3, 'Panel N', moves to path 5
         // and CT 55 to path 15.
         EXPECT_EQ(c.Panels[0].Panel.MainBoardType, 4);
         EXPECT_EQ(c.Cts[3].SignalPath, 5);
         EXPECT_EQ(c.Cts[55].SignalPath, 15);
     }},
    {"Connector1NotSupported", [](QvdfConfig& c) { c.Panels[0].Panel.Connector1Type = 4; }, 2,
     "Panel A: Branch interface connector 'QVD-JXN-G2 (Con1)' not supported by QVDF\r\n", "", 3,
     "Panel A: Branch interface connector 'QVD-JXN-G2 (Con1)' not supported by QVDF\r\n"
         + ModulePathMessages('A', 1, 21, 10, 7),
     [](const QvdfConfig& c) {
         // Connector 1 type 4 becomes 7, and modules 1 to 21 (CTs 5 to 25) move from path 10 to 7.
         // CT 26, module 22 on connector 2, keeps path 10.
         EXPECT_EQ(c.Panels[0].Panel.Connector1Type, 7);
         EXPECT_EQ(c.Cts[5].SignalPath, 7);
         EXPECT_EQ(c.Cts[26].SignalPath, 10);
     }},
    {"Connector2NotSupported", [](QvdfConfig& c) { c.Panels[1].Panel.Connector2Type = 3; }, 2,
     "Panel B: Branch interface connector 'QVD-JXN-G1 (Con2)' not supported by QVDF\r\n", "", 3,
     "Panel B: Branch interface connector 'QVD-JXN-G1 (Con2)' not supported by QVDF\r\n"
         + ModulePathMessages('B', 22, 42, 10, 7),
     [](const QvdfConfig& c) {
         // On panel B, connector 2 type 3 becomes 8, and modules 22 to 42 move to path 7. Module
         // 42 is CT 59 + 46.
         EXPECT_EQ(c.Panels[1].Panel.Connector2Type, 8);
         EXPECT_EQ(c.Cts[59 + 46].SignalPath, 7);
     }},
    {"ConnectorPathsOf100AModules", [](QvdfConfig& c) { c.Panels[0].Panel.Connector2Type = 9; }, 2,
     ModulePathMessages('A', 22, 42, 10, 12), "", 3, "", nullptr},
    {"RetrofitOnConnector2HasNoPathCheck", [](QvdfConfig& c) { c.Panels[0].Panel.Connector2Type = 6; }, 0, "", "", 0,
     "", nullptr},
    {"MainFeedPoles", [](QvdfConfig& c) { c.Panels[0].Panel.Mains.MainFeed.Poles = 2; }, 2,
     "Panel A: Main Feed pole count (was 2 should be 3)\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_EQ(c.Panels[0].Panel.Mains.MainFeed.Poles, 3); }},
    {"MainFeedPlacement", [](QvdfConfig& c) { c.Panels[1].Panel.Mains.MainFeed.Placement = 1; }, 2,
     "Panel B: Main Feed placement (was 1 should be 0)\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_EQ(c.Panels[1].Panel.Mains.MainFeed.Placement, 0); }},
    {"MainFeedPosition", [](QvdfConfig& c) { c.Panels[0].Panel.Mains.MainFeed.Position = 2; }, 2,
     "Panel A: Main Feed position (was 2 should be 1)\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_EQ(c.Panels[0].Panel.Mains.MainFeed.Position, 1); }},
    {"MainFeedOfPanelNotInstalled",
     [](QvdfConfig& c) {
         // Unlike the layout, the main feed's position is checked even in a panel that is not
         // installed.
         c.Panels[1].Panel.Installed = false;
         c.Panels[1].Panel.Mains.MainFeed.Position = 0;
     },
     2, "Panel B: Main Feed position (was 0 should be 1)\r\n", "", 3, "", nullptr},
    {"SubfeedPoles",
     [](QvdfConfig& c) {
         // A subfeed must have three poles, and correction restores 3.
         AddSubfeed(c, 0, 2, 1, {5, 6, 7}).Poles = 2;
     },
     2, "Panel A: Subfeed 'SF1' pole count (was 2 should be 3)\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_EQ(c.Panels[0].Subfeeds[0].Poles, 3); }},
    {"SubfeedPlacement",
     [](QvdfConfig& c) {
         AddSubfeed(c, 0, 2, 1, {5, 6, 7}).Placement = 0;
     },
     2, "Panel A: Subfeed 'SF1' placement (was 0 should be 2)\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_EQ(c.Panels[0].Subfeeds[0].Placement, 2); }},
    {"SubfeedAuxPositionUndefined",
     [](QvdfConfig& c) {
         // Aux positions 1 and 2 are taken by SF3 and SF1, so correction gives SF2 position 3.
         AddSubfeed(c, 1, 2, 2, {64, 65, 66}, "SF1");
         AddSubfeed(c, 1, 2, 0, {67, 68, 69}, "SF2");
         AddSubfeed(c, 1, 2, 1, {70, 71, 72}, "SF3");
     },
     2, "Panel B: Subfeed 'SF2' in Aux has an undefined position (0)\r\n", "", 3, "",
     [](const QvdfConfig& c) { EXPECT_EQ(c.Panels[1].Subfeeds[1].Position, 3); }},
    {"VoltageIndexOfMainFeed",
     [](QvdfConfig& c) {
         // CTs 0 and 3 are panel A's main breaker signals #1 and #4, expected at voltage indexes 0
         // and 7.
         c.Cts[0].VoltageIndex = 1;
         c.Cts[3].VoltageIndex = 0;
     },
     2,
     "Panel A: Main breaker signal #1 has wrong voltage index (is 1, should be 0)\r\n"
     "Panel A: Main breaker signal #4 has wrong voltage index (is 0, should be 7)\r\n",
     "", 3, "",
     [](const QvdfConfig& c) {
         EXPECT_EQ(c.Cts[0].VoltageIndex, 0);
         EXPECT_EQ(c.Cts[3].VoltageIndex, 7);
     }},
    {"VoltageIndexOfBreakerPoles",
     [](QvdfConfig& c) {
         // AddBreaker gives these CTs 3, 4 and 5, the indexes for position 4 on panel 1.
         AddBreaker(c, 1, 4, {64, 65, 66});
         // The same CTs at position 5 expect 4, 5 and 3.
         c.Panels[1].Breakers[0].Position = 5;
     },
     2,
     "Panel B: Breaker 'BR1' pole #1 has wrong voltage index (is 3, should be 4)\r\n"
     "Panel B: Breaker 'BR1' pole #2 has wrong voltage index (is 4, should be 5)\r\n"
     "Panel B: Breaker 'BR1' pole #3 has wrong voltage index (is 5, should be 3)\r\n",
     "", 3, "",
     [](const QvdfConfig& c) {
         // Correction writes the indexes that position 5 expects.
         EXPECT_EQ(c.Cts[64].VoltageIndex, 4);
         EXPECT_EQ(c.Cts[66].VoltageIndex, 3);
     }},
    {"VoltageIndexOfSubfeedSignals",
     [](QvdfConfig& c) {
         // Placement 1 at position 2 expects indexes 1, 2 and 0 on CTs 5, 6 and 7, so CT 6 at 0 is
         // reported as signal #2.
         SubfeedConfig& s = AddSubfeed(c, 0, 1, 2, {5, 6, 7});
         s.Ct[3] = 8; // N expects 7
         c.Cts[8].VoltageIndex = 1;
         c.Cts[6].VoltageIndex = 0;
     },
     2,
     "Panel A: Subfeed 'SF1' signal #2 has wrong voltage index (is 0, should be 2)\r\n"
     "Panel A: Subfeed 'SF1' signal #4 has wrong voltage index (is 1, should be 7)\r\n",
     "", 3, "", nullptr},
    {"VoltageIndexOfPanelNotInstalled",
     [](QvdfConfig& c) {
         // Voltage indexes are not checked in a panel that is not installed, so the wrong index on
         // CT 59, that panel's first CT, goes unreported.
         c.Panels[1].Panel.Installed = false;
         c.Cts[59].VoltageIndex = 0;
     },
     0, "", "", 0, "", nullptr},

    // Serious findings: the same with and without correction.
    {"UnsupportedMainBoardStopsTheLaterSteps",
     [](QvdfConfig& c) {
         // Board type 7 is a serious finding that stops the later steps, so the main feed pole
         // count is not reported.
         c.Panels[0].Panel.MainBoardType = 7;
         c.Panels[0].Panel.Mains.MainFeed.Poles = 2;
     },
     4, "", "Panel A: Has an unsupported main interface board type: 7\r\n", 4, "", nullptr},
    {"UnknownConnector1", [](QvdfConfig& c) { c.Panels[1].Panel.Connector1Type = 11; }, 4, "",
     "Panel B: Branch connector 1 has unknown interface board type: 11\r\n", 4, "", nullptr},
    {"UnknownConnector2", [](QvdfConfig& c) { c.Panels[0].Panel.Connector2Type = 42; }, 4, "",
     "Panel A: Branch connector 2 has unknown interface board type: 42\r\n", 4, "", nullptr},
    {"SubfeedInPanelInvalidPosition",
     [](QvdfConfig& c) {
         AddSubfeed(c, 0, 1, 1, {5, 6, 7}).Position = 85;
     },
     4, "", "Panel A: Subfeed 'SF1' in Panel has invalid position (85)\r\n", 4, "", nullptr},
    {"SubfeedInPanelPositionZero",
     [](QvdfConfig& c) {
         // Panel positions start at 1, so 0 is as invalid as 85.
         AddSubfeed(c, 0, 1, 1, {5, 6, 7}).Position = 0;
     },
     4, "", "Panel A: Subfeed 'SF1' in Panel has invalid position (0)\r\n", 4, "", nullptr},
    {"SubfeedInAuxInvalidPosition",
     [](QvdfConfig& c) {
         // Aux position 16 is valid (see the last test), but 17 is not.
         AddSubfeed(c, 0, 2, 17, {5, 6, 7});
     },
     4, "", "Panel A: Subfeed 'SF1' in Aux has invalid position (17)\r\n", 4, "", nullptr},
    {"PanelSlotTaken",
     [](QvdfConfig& c) {
         // BR1's three poles take slots 1, 2 and 3, so BR2 at slot 3 collides with it.
         AddBreaker(c, 0, 1, {5, 6, 7});
         AddBreaker(c, 0, 3, {8}, "BR2");
         c.Panels[0].Panel.Mains.MainFeed.Poles = 2; // minor, found before
     },
     6, "Panel A: Main Feed pole count (was 2 should be 3)\r\n",
     "Panel A: Panel slot #3 has 2 breakers mapped to it\r\n", 7, "", nullptr},
    {"PanelSlotTakenBySubfeed",
     [](QvdfConfig& c) {
         // The subfeed's three poles take slots 8 to 10 and collide with the breaker at slot 10.
         AddBreaker(c, 1, 10, {64});
         AddSubfeed(c, 1, 1, 8, {65, 66, 67});
     },
     4, "", "Panel B: Panel slot #10 has 2 breakers mapped to it\r\n", 4, "", nullptr},
    {"AuxiliaryPositionTaken",
     [](QvdfConfig& c) {
         // Both aux subfeeds claim position 4.
         AddSubfeed(c, 0, 2, 4, {5, 6, 7});
         AddSubfeed(c, 0, 2, 4, {8, 9, 10}, "SF2");
     },
     4, "", "Panel A: Auxiliary position #4 has 2 breakers mapped to it\r\n", 4, "", nullptr},
    {"BreakerPoleWithoutCt",
     [](QvdfConfig& c) {
         // A pole on CT 127 is reported as not mapped to any CT. A pole on CT 126 or 200 is
         // reported as an invalid CT, numbered from 1.
         AddBreaker(c, 0, 1, {5, 127});
     },
     4, "", "Panel A: Breaker 'BR1' pole #2 is not mapped to any CT\r\n", 4, "", nullptr},
    {"SubfeedPoleWithoutCt",
     [](QvdfConfig& c) {
         // The same rule applies to a subfeed pole mapped to CT 127.
         AddSubfeed(c, 1, 2, 1, {64, 65, 66}).Ct[0] = 127;
     },
     4, "", "Panel B: Subfeed 'SF1' pole #1 is not mapped to any CT\r\n", 4, "", nullptr},
    {"CtUsedTwice",
     [](QvdfConfig& c) {
         // CT 10 is panel A's module 6, since the modules start at CT 5.
         AddBreaker(c, 0, 1, {10});
         AddBreaker(c, 0, 2, {10}, "BR2");
     },
     4, "", "CT 'Module 6' is used 2 times\r\n", 4, "", nullptr},
    {"MainFeedCtUsedByBreaker", [](QvdfConfig& c) { AddBreaker(c, 1, 1, {59}); }, 4, "",
     "CT 'Panel X' is used 2 times\r\n", 4, "", nullptr},
    {"BreakerSpansColumns",
     [](QvdfConfig& c) {
         // Poles at slots 21 and 22 sit in both columns, because in this layout the left column
         // ends at slot 21.
         AddBreaker(c, 0, 21, {5, 6});
     },
     4, "", "Panel A: Breaker 'BR1' spans the left and right columns\r\n", 4, "", nullptr},
    {"SubfeedSpansColumnsOfLargePanel",
     [](QvdfConfig& c) {
         // In an 84-slot panel the columns meet between slots 42 and 43. So SF1, at 41 to 43,
         // spans them, while SF2, at 21 to 23, does not.
         c.Panels[0].Panel.PanelSize = 84;
         AddSubfeed(c, 0, 1, 41, {5, 6, 7});
         AddSubfeed(c, 0, 1, 21, {8, 9, 10}, "SF2");
     },
     4, "", "Panel A: Subfeed 'SF1' spans the left and right columns\r\n", 4, "", nullptr},
    {"BreakerEndingAtTheColumnDoesNotSpan",
     [](QvdfConfig& c) {
         // Slots 20 and 21 both lie in the left column.
         AddBreaker(c, 0, 20, {5, 6});
     },
     0, "", "", 0, "", nullptr},
    {"BreakerStartingTheRightColumnDoesNotSpan",
     [](QvdfConfig& c) {
         // Slots 22 to 24 all lie in the right column.
         AddBreaker(c, 1, 22, {64, 65, 66});
     },
     0, "", "", 0, "", nullptr},
    {"NothingSpansWithLayoutZero",
     [](QvdfConfig& c) {
         // Layout 0 has no column split, so position 21 is accepted.
         c.Panels[0].Panel.Layout = 0;
         AddBreaker(c, 0, 21, {5, 6});
     },
     0, "", "", 0, "", nullptr},

    // Values outside the tables the checks count in.
    {"BreakerCountPastTheRecords", [](QvdfConfig& c) { c.Panels[0].Panel.BreakerCnt = 85; }, 4, "",
     "Panel A: Breaker count 85 exceeds the 84 breaker records\r\n", 4, "", nullptr},
    {"SubfeedCountPastTheRecords", [](QvdfConfig& c) { c.Panels[1].Panel.SubfeedCnt = 65535; }, 4, "",
     "Panel B: Subfeed count 65535 exceeds the 16 subfeed records\r\n", 4, "", nullptr},
    {"BreakerWithMoreThanThreePoles",
     [](QvdfConfig& c) {
         // A pole count of 40 is a serious finding and is not corrected.
         AddBreaker(c, 0, 1, {5, 6, 7}).Poles = 40;
     },
     4, "", "Panel A: Breaker 'BR1' has invalid pole count (40)\r\n", 4, "", nullptr},
    {"BreakerPastTheLastPosition",
     [](QvdfConfig& c) {
         AddBreaker(c, 0, 83, {5, 6, 7});
     },
     4, "", "Panel A: Breaker 'BR1' has invalid position (83)\r\n", 4, "", nullptr},
    {"BreakerAtPositionZero", [](QvdfConfig& c) { AddBreaker(c, 0, 1, {5}).Position = 0; }, 4, "",
     "Panel A: Breaker 'BR1' has invalid position (0)\r\n", 4, "", nullptr},
    {"SubfeedInPanelPastTheLastPosition",
     [](QvdfConfig& c) {
         AddSubfeed(c, 0, 1, 83, {5, 6, 7});
     },
     4, "", "Panel A: Subfeed 'SF1' in Panel has invalid position (83)\r\n", 4, "", nullptr},
    {"SubfeedOfUnknownPlacementPastTheAuxPositions",
     [](QvdfConfig& c) {
         // The unknown placement 7 is a minor finding, corrected to 2. Position 20 is then judged
         // as an Aux position and is serious in both runs.
         SubfeedConfig& s = AddSubfeed(c, 0, 2, 1, {5, 6, 7});
         s.Placement = 7;
         s.Position = 20;
     },
     6, "Panel A: Subfeed 'SF1' placement (was 7 should be 2)\r\n",
     "Panel A: Subfeed 'SF1' in Aux has invalid position (20)\r\n", 7, "", nullptr},
    {"BreakerCtPastTheTable", [](QvdfConfig& c) { AddBreaker(c, 0, 1, {200}); }, 4, "",
     "Panel A: Breaker 'BR1' pole #1 is mapped to an invalid CT (201)\r\n", 4, "", nullptr},
    {"SubfeedCtPastTheTable",
     [](QvdfConfig& c) {
         // CT 126 is reported as 127 on signal #5, because messages number CTs and signals from 1.
         AddSubfeed(c, 0, 2, 1, {5, 6, 7}).Ct[4] = 126;
     },
     4, "", "Panel A: Subfeed 'SF1' signal #5 is mapped to an invalid CT (127)\r\n", 4, "", nullptr},
    {"MainFeedCtPastTheTable", [](QvdfConfig& c) { c.Panels[1].Panel.Mains.MainFeed.Ct[5] = 118; }, 4, "",
     "Panel B: Main Feed signal #6 is mapped to an invalid CT (119)\r\n", 4, "", nullptr},
};

// Each row of kRules runs through both parameterized tests.
INSTANTIATE_TEST_SUITE_P(Rules, ValidateRule, ::testing::ValuesIn(kRules), CaseName());

// The factory defaults raise no finding even with correction, and both lists read "None.".
TEST(Validate, FactoryDefaultsPassClean)
{
    QvdfConfig c;
    c.SetDefaults();
    std::string minor, serious;
    EXPECT_EQ(c.Validate(true, &minor, &serious), 0);
    EXPECT_EQ(minor, "None.\r\n");
    EXPECT_EQ(serious, "None.\r\n");
}

TEST(Validate, ListsMayBeSkipped)
{
    QvdfConfig c;
    c.SetDefaults();
    c.Panels[0].Panel.Layout = 5;
    c.Panels[0].Panel.MainBoardType = 9;
    // Null lists skip the text but not the flags: 6 is the minor layout finding plus the serious
    // board type.
    EXPECT_EQ(c.Validate(false, nullptr, nullptr), 6);
    std::string serious;
    // With correction, the layout is fixed (giving 7) and the serious list is still filled.
    EXPECT_EQ(c.Validate(true, nullptr, &serious), 7);
    EXPECT_EQ(serious, "Panel A: Has an unsupported main interface board type: 9\r\n");
}

// CheckCtPath takes the panel, the CT within that panel, the expected path and a correct switch.
// It ORs into flags and appends to minor. Panel 1's CT 5 is table entry 64, module 1 of panel B.
TEST(Validate, CheckCtPathReportsAndMends)
{
    QvdfConfig c;
    c.SetDefaults();
    int flags = 0;
    std::string minor;
    c.CheckCtPath(1, 5, 12, false, flags, minor);
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(minor, "Panel B: CT 'Module 1' has incorrect signal path: 10 (should be 12)\r\n");
    EXPECT_EQ(c.Cts[64].SignalPath, 10);
    // Correction writes path 12 and adds 1 to the flags.
    c.CheckCtPath(1, 5, 12, true, flags, minor);
    EXPECT_EQ(flags, 3);
    EXPECT_EQ(c.Cts[64].SignalPath, 12);
    minor.clear();
    flags = 0;
    // Once the path is mended, the check finds nothing and leaves the flags and the list alone.
    c.CheckCtPath(1, 5, 12, true, flags, minor);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(minor, "");
}

TEST(Validate, UndefinedAuxPositionTakesTheLastFreeOne)
{
    // Fifteen subfeeds hold positions 1..15 and one has none: position 16 is
    // the only free one.
    QvdfConfig c;
    c.SetDefaults();
    // CTs 110 to 112 lie in panel B's block, so cross-configuration is set first.
    c.Unit.CrossConfig = true;
    for (int i = 0; i < 15; ++i) {
        const uint16_t ct = uint16_t(5 + 3 * i);
        AddSubfeed(c, 0, 2, uint16_t(i + 1), {ct, uint16_t(ct + 1), uint16_t(ct + 2)});
        c.Panels[0].Subfeeds[i].Name = "S" + std::to_string(i);
    }
    AddSubfeed(c, 0, 2, 0, {110, 111, 112}, "LAST");
    c.Cts[110].VoltageIndex = 0;
    c.Cts[111].VoltageIndex = 1;
    c.Cts[112].VoltageIndex = 2;
    std::string minor;
    // Flags of 3 mean a minor finding that was corrected; the serious list may be null.
    EXPECT_EQ(c.Validate(true, &minor, nullptr), 3);
    EXPECT_EQ(c.Panels[0].Subfeeds[15].Position, 16);
}

} // namespace
