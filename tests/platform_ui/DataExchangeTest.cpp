/*
 * Checks DataExchange's text parsing and formatting on their own, then a three-edit dialog whose
 * DoDataExchange moves values between edits and members. UpdateData(false) writes the members into
 * the edits. UpdateData(true) reads them back: fields ahead of a refused one are stored, the
 * refused member keeps its value, and one warning prompt names the refused field's rule.
 * PromptScript stands in for the user and expects each prompt in turn.
 */
#include "DataExchange.h"

#include "GuiTestEnvironment.h"
#include "PromptScript.h"
#include "TemplateDialog.h"

namespace {

// The target starts at 77, so each refused case also proves that ParseUnsigned leaves the output
// untouched. Outer spaces are accepted, but signs, hex, inner spaces, trailing letters and
// 4294967296 (one past the largest unsigned) are refused.
TEST(DataExchangeParse, UnsignedNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        unsigned value;
    };
    const Case cases[] = {
        {"0", true, 0},           {"4000", true, 4000}, {" 12 ", true, 12}, {"4294967295", true, 4294967295u},
        {"4294967296", false, 0}, {"", false, 0},       {"  ", false, 0},   {"-1", false, 0},
        {"+1", false, 0},         {"1 2", false, 0},    {"12a", false, 0},  {"0x10", false, 0}};
    for (const Case& c : cases) {
        unsigned value = 77;
        EXPECT_EQ(DataExchange::ParseUnsigned(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 77u) << '"' << c.text << '"';
    }
}

// Refused here are a decimal comma, nan, 1e39 (past float range) and a unit suffix. A sign and
// exponent form are accepted. Unlike the unsigned test, the value is not checked after a refusal.
TEST(DataExchangeParse, FloatsAndTheirText)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {{"0.25", true, 0.25f}, {" 5 ", true, 5.0f}, {"+1.5", true, 1.5f}, {"-2", true, -2.0f},
                          {"1e1", true, 10.0f},  {"", false, 0},      {"0,5", false, 0},    {"nan", false, 0},
                          {"1e39", false, 0},    {"5Hz", false, 0}};
    for (const Case& c : cases) {
        float value = 77;
        EXPECT_EQ(DataExchange::ParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_FLOAT_EQ(value, c.value) << c.text;
        }
    }
    // FormatFloat is expected to give 6.24 and 10.92 without float noise, to drop trailing zeros,
    // and to write 1000.0f as 1000 with no decimal point.
    EXPECT_EQ(DataExchange::FormatFloat(6.24f), "6.24");
    EXPECT_EQ(DataExchange::FormatFloat(10.92f), "10.92");
    EXPECT_EQ(DataExchange::FormatFloat(0.5f), "0.5");
    EXPECT_EQ(DataExchange::FormatFloat(1000.0f), "1000");
    EXPECT_EQ(DataExchange::RangePrompt(DataExchange::kPromptIntRange, "1", "5"),
              "Please enter an integer between 1 and 5.");
}

// Three edits, ids 10 to 12, bound to first, second and third. The members start at 1, 2 and 3, so
// a member that never changed is easy to spot.
class Fields : public TemplateDialog {
public:
    Fields()
        : TemplateDialog(nullptr,
                         DialogTemplate{1,
                                        "Fields",
                                        100,
                                        60,
                                        8,
                                        {{ControlKind::Edit, 10, "", 5, 5, 40, 12},
                                         {ControlKind::Edit, 11, "", 5, 20, 40, 12},
                                         {ControlKind::Edit, 12, "", 5, 35, 40, 12}}})
    {
    }
    unsigned first = 1, second = 2;
    float third = 3;

protected:
    // first must lie in 1..5, second has no bounds, and third must lie in 0..5. The order of these
    // calls is the order fields are checked and prompted. The save test shows only the first
    // refused field gets a prompt.
    bool DoDataExchange(DataExchange& dx) override
    {
        dx.UInt(10, first, 1, 5);
        dx.UInt(11, second);
        dx.Float(12, third, 0.0f, 5.0f);
        return !dx.Failed();
    }
};

class DataExchangeTest : public GuiFixture {};

TEST_F(DataExchangeTest, LoadWritesEveryField)
{
    Fields dialog;
    dialog.third = 0.25f;
    EXPECT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(dialog.GetItemText(10), "1");
    EXPECT_EQ(dialog.GetItemText(11), "2");
    EXPECT_EQ(dialog.GetItemText(12), "0.25");
}

// Walks the refusals in order. With 9 in field 10, the range prompt appears and first stays 1.
// With 5 there, first becomes 5 and "abc" in field 11 gives the positive-integer prompt. With 8
// there, "7" in field 12 is past 5, so third stays 3. Then "x" gets the plain number prompt, and
// only 4.5 lets the whole save succeed.
TEST_F(DataExchangeTest, SaveStopsAtTheFirstRefusedFieldWithItsPrompt)
{
    PromptScript prompts(PROMPT_FAILURES);
    Fields dialog;
    dialog.SetItemText(10, "9");
    dialog.SetItemText(11, "abc");
    dialog.SetItemText(12, "7");
    prompts.ExpectMessage("Please enter an integer between 1 and 5.", Prompt::Answer::Ok, Prompt::Icon::Warning);
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.first, 1u) << "a refused value never reaches the member";
    EXPECT_EQ(dialog.second, 2u);

    dialog.SetItemText(10, "5");
    prompts.ExpectMessage("Please enter a positive integer.", Prompt::Answer::Ok, Prompt::Icon::Warning);
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.first, 5u);

    dialog.SetItemText(11, "8");
    prompts.ExpectMessage("Please enter a number between 0 and 5.", Prompt::Answer::Ok, Prompt::Icon::Warning);
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_FLOAT_EQ(dialog.third, 3.0f);

    dialog.SetItemText(12, "x");
    prompts.ExpectMessage("Please enter a number.", Prompt::Answer::Ok);
    EXPECT_FALSE(dialog.UpdateData(true));

    dialog.SetItemText(12, "4.5");
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_FLOAT_EQ(dialog.third, 4.5f);
}

} // namespace
