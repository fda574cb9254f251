// Radio groups that can show no choice: the buttons read back after each
// change, with a second group beside the first that must not follow it.
#include "RadioGroup.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "TemplateDialog.h"

#include <memory>
#include <wx/radiobut.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

enum : int { kZy = 10, kOther, kPanelA, kPanelB, kBox };

// Two groups of two, as the main dialog of QVDF-Config has them, with a
// control between; the second group is made after the first, so a hidden
// member made late would join it rather than the first.
class Radios : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{9,
                                      "Radios",
                                      200,
                                      60,
                                      8,
                                      {{K::RadioButton, kZy, "Tavrel ZY", 4, 4, 60, 12, kGroup},
                                       {K::RadioButton, kOther, "Other PDU", 70, 4, 60, 12},
                                       {K::CheckBox, kBox, "Box", 136, 4, 50, 12},
                                       {K::RadioButton, kPanelA, "A Panel", 4, 24, 60, 12, kGroup},
                                       {K::RadioButton, kPanelB, "B Panel", 70, 24, 60, 12}}};
        return t;
    }

    Radios() : TemplateDialog(nullptr, Tmpl()), unitType(*this, {kZy, kOther}), panel(*this, {kPanelA, kPanelB})
    {
        for (int id : {kZy, kOther, kPanelA, kPanelB})
            OnClicked(id, [this, id] { clicks.push_back(id); });
    }

    RadioGroup unitType;
    RadioGroup panel;
    std::vector<int> clicks;
};

class RadioGroupTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        if (!IsSkipped())
            dialog = new Radios;
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
    }

    // The four buttons as shown: 1 checked, 0 not.
    std::vector<int> Shown() const
    {
        std::vector<int> values;
        for (int id : {kZy, kOther, kPanelA, kPanelB})
            values.push_back(dialog->ItemAs<wxRadioButton>(id)->GetValue() ? 1 : 0);
        return values;
    }

    Radios* dialog = nullptr;
};

TEST_F(RadioGroupTest, EachChangeReadsBackAndLeavesTheOtherGroup)
{
    enum Step { kSelectZy, kSelectOther, kClearUnitType, kClearPanel, kSelectPanelB, kSelectOutside };
    struct Case {
        const char* what;
        Step step;
        std::vector<int> shown; // ZY, Other, A, B
        int unitType, panel;    // Selected() of each group
    };
    const Case cases[] = {
        {"other", kSelectOther, {0, 1, 1, 0}, kOther, kPanelA},
        {"cleared", kClearUnitType, {0, 0, 1, 0}, kIdStatic, kPanelA},
        {"cleared again", kClearUnitType, {0, 0, 1, 0}, kIdStatic, kPanelA},
        {"the other group chooses", kSelectPanelB, {0, 0, 0, 1}, kIdStatic, kPanelB},
        {"ZY after none", kSelectZy, {1, 0, 0, 1}, kZy, kPanelB},
        {"the other group cleared", kClearPanel, {1, 0, 0, 0}, kZy, kIdStatic},
        {"an id outside the group shows none", kSelectOutside, {0, 0, 0, 0}, kIdStatic, kIdStatic},
        {"other after none", kSelectOther, {0, 1, 0, 0}, kOther, kIdStatic},
    };
    // A group starts on its first button, as the toolkit makes it.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        switch (c.step) {
        case kSelectZy:
            dialog->unitType.Select(kZy);
            break;
        case kSelectOther:
            dialog->unitType.Select(kOther);
            break;
        case kClearUnitType:
            dialog->unitType.Clear();
            break;
        case kClearPanel:
            dialog->panel.Clear();
            break;
        case kSelectPanelB:
            dialog->panel.Select(kPanelB);
            break;
        case kSelectOutside:
            dialog->unitType.Select(kPanelA);
            break;
        }
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(dialog->unitType.Selected(), c.unitType);
        EXPECT_EQ(dialog->panel.Selected(), c.panel);
    }
    // The program's own choices are no clicks of the user.
    EXPECT_TRUE(dialog->clicks.empty());
}

TEST_F(RadioGroupTest, DisabledButtonsKeepTheirChoiceAndAClearedGroupTakesAClick)
{
    dialog->unitType.Select(kOther);
    dialog->unitType.Enable(false);
    EXPECT_FALSE(dialog->Item(kZy)->IsEnabled());
    EXPECT_FALSE(dialog->Item(kOther)->IsEnabled());
    EXPECT_TRUE(dialog->Item(kPanelA)->IsEnabled());
    EXPECT_EQ(dialog->unitType.Selected(), kOther);
    dialog->unitType.Clear();
    EXPECT_EQ(dialog->unitType.Selected(), kIdStatic);

    dialog->unitType.Enable(true);
    EXPECT_TRUE(dialog->Item(kZy)->IsEnabled());
    EXPECT_EQ(dialog->unitType.Selected(), kIdStatic);
    ASSERT_TRUE(DialogDriver::Click(*dialog, kZy));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(dialog->clicks, std::vector<int>{kZy});
}

} // namespace
