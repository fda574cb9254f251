/*
 * Tests EnumBox, which gives each drop-down item an integer value and can show its selection in a
 * read-only edit, the shadow. SetUp builds a fresh dialog holding list 10 and a hidden read-only
 * edit 11. It attaches the box to the list and keeps the edit so tests can pass it to SetShadow.
 */
#include "EnumBox.h"

#include "GuiTestEnvironment.h"
#include "TemplateDialog.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace {

class EnumBoxTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // When skipped, dialog stays empty and box is never attached. TearDown's reset is harmless
        // either way.
        if (IsSkipped())
            return;
        dialog = std::make_unique<TemplateDialog>(nullptr,
                                                  DialogTemplate{1,
                                                                 "Box",
                                                                 120,
                                                                 40,
                                                                 8,
                                                                 {{ControlKind::DropDownList, 10, "", 5, 5, 60, 60},
                                                                  {ControlKind::Edit, 11, "", 70, 5, 40, 12,
                                                                   DialogStyle::kReadOnly | DialogStyle::kHidden}}});
        box.Attach(dialog->ItemAs<wxChoice>(10));
        shadow = dialog->ItemAs<wxTextCtrl>(11);
    }
    void TearDown() override { dialog.reset(); }

    std::unique_ptr<TemplateDialog> dialog;
    EnumBox box;
    wxTextCtrl* shadow = nullptr;
};

// Values may repeat: FindData returns the first index holding the value, and -1 for a value no
// item holds. GetSelectedData is -1 before any selection, and SelectData returns the chosen index.
TEST_F(EnumBoxTest, FindsTheFirstItemOfAValue)
{
    box.AddItem("five", 5);
    box.AddItem("seven", 7);
    box.AddItem("five again", 5);
    EXPECT_EQ(box.FindData(5), 0);
    EXPECT_EQ(box.FindData(7), 1);
    EXPECT_EQ(box.FindData(9), -1);
    EXPECT_EQ(box.GetItemValue(2), 5);
    EXPECT_EQ(box.GetSelectedData(), -1);
    EXPECT_EQ(box.SelectData(7), 1);
    EXPECT_EQ(box.GetSelectedData(), 7);
}

// SetShadow lays the edit exactly over the list. Selecting 99, which no item holds, clears the
// list's selection to wxNOT_FOUND and also empties the shadow's text.
TEST_F(EnumBoxTest, SelectingAnUnknownValueClearsSelectionAndShadow)
{
    box.AddItem("MODBUS", 2);
    box.SetShadow(shadow);
    EXPECT_EQ(shadow->GetRect(), box.Box()->GetRect());
    EXPECT_EQ(box.SelectData(2), 0);
    EXPECT_EQ(shadow->GetValue(), "MODBUS");
    EXPECT_EQ(box.SelectData(99), -1);
    EXPECT_EQ(box.Box()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(shadow->GetValue(), "");
}

// With no shadow set, read-only only disables the list: it stays shown, and turning read-only off
// enables it again.
TEST_F(EnumBoxTest, ReadOnlyWithoutShadowOnlyDisables)
{
    box.AddItem("A", 1);
    box.SetReadOnly(true);
    EXPECT_FALSE(box.Box()->IsThisEnabled());
    EXPECT_TRUE(box.Box()->IsShown());
    box.SetReadOnly(false);
    EXPECT_TRUE(box.Box()->IsThisEnabled());
}

// With a shadow, read-only hides the list and shows the shadow, whose text follows later
// selections. Switching back shows and enables the list, and hides and disables the shadow.
TEST_F(EnumBoxTest, ReadOnlyWithShadowShowsTheSelectionInItsPlace)
{
    box.AddItem("EVEN", 2);
    box.SetShadow(shadow);
    box.SetReadOnly(true);
    EXPECT_FALSE(box.Box()->IsShown());
    EXPECT_TRUE(shadow->IsShown());
    EXPECT_EQ(shadow->GetValue(), ""); // nothing selected yet
    box.SelectData(2);
    EXPECT_EQ(shadow->GetValue(), "EVEN");
    box.SetReadOnly(false);
    EXPECT_TRUE(box.Box()->IsShown());
    EXPECT_TRUE(box.Box()->IsThisEnabled());
    EXPECT_FALSE(shadow->IsShown());
    EXPECT_FALSE(shadow->IsThisEnabled());
}

} // namespace
