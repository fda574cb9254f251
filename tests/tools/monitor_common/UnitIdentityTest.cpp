/*
 * Checks JudgeIdentity, which compares the identity the window shows with the one read back from a
 * reopened port and, for a QVDF monitor, says whether it is the shown unit or another, naming the
 * other's family when its text gives one. Each case in the table runs through one parameterized
 * test, named by CaseName. UnitFamily, which picks the model name out of an identification text,
 * is checked on its own at the end.
 */
#include "UnitIdentity.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>

using namespace monitor_common;

namespace {

using Found = Recheck::Found;

// What the window shows against what the reopened port's unit says, for a
// QVDF monitor.
struct JudgeCase {
    const char* name;
    UnitIdentity shown;
    UnitIdentity read;
    // When false, the read text is empty: an unanswered request gives nothing to compare.
    bool told; // the identification request was answered
    Found found;
    // Expected family of the unit found; empty for the shown unit, or when the read text names no
    // family.
    const char* family;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

class JudgeIdentityTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeIdentityTest, TheShownUnitOnlyWhenEverythingItToldMatches)
{
    const JudgeCase& c = GetParam();
    const Recheck verdict = JudgeIdentity(c.shown, c.read, c.told, "QVDF");
    EXPECT_EQ(verdict.found, c.found);
    EXPECT_EQ(verdict.family, c.family);
}

// The newer form: schema 5 and a version text with build 0. The older form carries its firmware in
// the build number, so a build alone tells two units apart.
const UnitIdentity kShown{5, "QVDF V05.001 SIM", 0};
const UnitIdentity kOlder{4, "QVDF-MAIN", 4021};

// When the shown text is empty, the schema alone decides, and a family is judged only if the unit
// answers now. When the shown text is known but the request goes unanswered, the unit counts as
// another one.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeIdentityTest,
    ::testing::Values(JudgeCase{"SameSchemaAndText", kShown, kShown, true, Found::kShownUnit, ""},
                      JudgeCase{"AnotherQvdf", kShown, {5, "QVDF V05.002 SIM", 0}, true, Found::kOtherUnit, "QVDF"},
                      JudgeCase{"AKtpz", kShown, {5, "KTPZ V05.001 B35", 0}, true, Found::kOtherUnit, "KTPZ"},
                      JudgeCase{"ATextOfNoFamily", kShown, {5, "PDU-X", 0}, true, Found::kOtherUnit, ""},
                      JudgeCase{"AnotherSchema", kShown, {4, "QVDF V05.001 SIM", 0}, true, Found::kOtherUnit, "QVDF"},
                      JudgeCase{"TheTextRefused", kShown, {5, "", 0}, false, Found::kOtherUnit, ""},
                      JudgeCase{"OlderFormSameBuild", kOlder, kOlder, true, Found::kShownUnit, ""},
                      JudgeCase{
                          "OlderFormAnotherBuild", kOlder, {4, "QVDF-MAIN", 4022}, true, Found::kOtherUnit, "QVDF"},
                      // The start-up never learnt the firmware: the schema,
                      // and the family when the unit tells it now.
                      JudgeCase{"NeverToldThenOwnFamily", {5, "", 0}, kShown, true, Found::kShownUnit, ""},
                      JudgeCase{"NeverToldThenAKtpz", {5, "", 0}, {5, "KTPZ V05", 0}, true, Found::kOtherUnit, "KTPZ"},
                      JudgeCase{"NeverToldEither", {5, "", 0}, {5, "", 0}, false, Found::kShownUnit, ""},
                      JudgeCase{"NeverToldAnotherSchema", {5, "", 0}, {4, "", 0}, false, Found::kOtherUnit, ""}),
    CaseName());

TEST(UnitFamilyTest, TheModelNameInTheText)
{
    EXPECT_EQ(UnitFamily("KTPZ V05.001 B35"), "KTPZ");
    EXPECT_EQ(UnitFamily("Main QVDF V05"), "QVDF");
    // Lower case gives no family, so the match is case-sensitive.
    EXPECT_EQ(UnitFamily("qvdf v05"), "");
    EXPECT_EQ(UnitFamily(""), "");
}

} // namespace
