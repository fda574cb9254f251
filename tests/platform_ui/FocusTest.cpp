// Where the keyboard focus goes in a window built from a template: display
// fields never take it; an initialisation that leaves it to the window, and
// an activation that finds no control holding it, give it to the first
// control in the tab order that takes input, not to the toolkit's own
// choice by the controls' places on screen.
#include "GuiTestEnvironment.h"
#include "TemplateDialog.h"
#include "WindowCheck.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

enum : int { kShown = 100, kAlsoShown, kTyped, kTop, kOff };

// Two display fields first, at the top left; then, in the tab order, an
// edit low down, a button higher up (the first on screen that takes
// input) and a disabled button.
const DialogTemplate& FieldsTemplate()
{
    static const DialogTemplate t{30,
                                  "Fields",
                                  200,
                                  90,
                                  8,
                                  {{K::GroupBox, kIdStatic, "Readings", 4, 2, 110, 30},
                                   {K::Edit, kShown, "", 10, 12, 40, 12, kDisplayOnly | kRight},
                                   {K::Edit, kAlsoShown, "", 60, 12, 40, 12, kDisplayOnly | kRight},
                                   {K::Edit, kTyped, "", 10, 60, 60, 12},
                                   {K::PushButton, kTop, "Top", 140, 30, 50, 14},
                                   {K::PushButton, kOff, "Off", 140, 60, 50, 14, kDisabled}}};
    return t;
}

// Initialisation that may put the focus on Top itself, and tells the
// window that it set the focus (false) or leaves it to the window (true).
class Fields : public TemplateDialog {
public:
    Fields(bool focusTop, bool initResult)
        : TemplateDialog(nullptr, FieldsTemplate()), focusTop_(focusTop), initResult_(initResult)
    {
    }

protected:
    bool OnInitDialog() override
    {
        TemplateDialog::OnInitDialog();
        if (focusTop_)
            gtk_widget_grab_focus(static_cast<GtkWidget*>(Item(kTop)->GetHandle()));
        return initResult_;
    }

private:
    bool focusTop_, initResult_;
};

class FocusTest : public GuiFixture {};

TEST_F(FocusTest, ShowingTheWindowFocusesTheFirstInputInTheTabOrder)
{
    const struct {
        bool focusTop, initResult;
        int focused;
    } cases[] = {{false, true, kTyped}, {true, true, kTyped}, {true, false, kTop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "focus on Top " << c.focusTop << ", initialisation " << c.initResult);
        Fields dialog(c.focusTop, c.initResult);
        dialog.Show();
        // Waits for the focus to land, then for all the showing to be done,
        // and asks again: where it ends up is what counts.
        GuiTest::RunUntil([&] { return WindowCheck::FocusedControl(dialog) == c.focused; }, 5000);
        GuiTest::Settle();
        EXPECT_EQ(WindowCheck::FocusedControl(dialog), c.focused);
        dialog.Hide();
    }
}

TEST_F(FocusTest, DisplayFieldsTakeNoFocusNotEvenOnAClick)
{
    Fields dialog(false, true);
    dialog.Show();
    ASSERT_TRUE(GuiTest::RunUntil([&] { return WindowCheck::FocusedControl(dialog) == kTyped; }, 5000))
        << "the first input never took the focus";
    GuiTest::Settle();
    for (int id : {kShown, kAlsoShown}) {
        SCOPED_TRACE(id);
        wxWindow* field = dialog.Item(id);
        EXPECT_FALSE(dialog.ItemAs<wxTextCtrl>(id)->IsEditable());
        EXPECT_FALSE(field->AcceptsFocusFromKeyboard());
        EXPECT_FALSE(field->AcceptsFocus());
        // What an entry does on a press of the mouse button.
        gtk_widget_grab_focus(static_cast<GtkWidget*>(field->GetHandle()));
        EXPECT_EQ(WindowCheck::FocusedControl(dialog), kTyped);
    }
    // Made writable, a display field takes input like any edit.
    dialog.ProtectControl(kShown, false);
    EXPECT_TRUE(dialog.Item(kShown)->AcceptsFocusFromKeyboard());
    gtk_widget_grab_focus(static_cast<GtkWidget*>(dialog.Item(kShown)->GetHandle()));
    EXPECT_EQ(WindowCheck::FocusedControl(dialog), kShown);
    dialog.Hide();
}

TEST_F(FocusTest, ActivationGivesTheFocusBackOrToTheFirstInput)
{
    Fields dialog(true, false);
    dialog.Show();
    ASSERT_TRUE(GuiTest::RunUntil([&] { return WindowCheck::FocusedControl(dialog) == kTop; }, 5000))
        << "Top never took the focus";
    GuiTest::Settle();
    auto activate = [&dialog] {
        wxActivateEvent back(wxEVT_ACTIVATE, true, dialog.GetId());
        back.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(back);
    };
    // The control that had the focus keeps it.
    activate();
    EXPECT_EQ(WindowCheck::FocusedControl(dialog), kTop);
    // Gone while another window had the focus: no control holds it.
    dialog.Item(kTop)->Hide();
    ASSERT_EQ(WindowCheck::FocusedControl(dialog), kIdStatic);
    activate();
    EXPECT_EQ(WindowCheck::FocusedControl(dialog), kTyped);
    dialog.Hide();
}

} // namespace
