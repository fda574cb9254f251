// A few tests through real input events (the X server's mouse and
// keyboard) on the shown main dialog, to prove the wiring of controls,
// handlers and keys.
#include "ConfigDlgFixture.h"

#include "OnDisplay.h"

#include <wx/button.h>
#include <wx/textctrl.h>

using namespace tpz_config;
using namespace ConfigIds;
using Prompt::Answer;

namespace {

class InputEventsTest : public ConfigDlgFixture {
protected:
    // Types into a field as a user does: click it, select its text, type.
    void TypeInto(int id, const std::string& text)
    {
        GuiTest::ClickOn(*dialog->Item(id));
        dialog->ItemAs<wxTextCtrl>(id)->SelectAll();
        GuiTest::TypeKeys(text);
    }

    // The password dialog, shown and answered with the keyboard.
    void ExpectPasswordTyped(const std::string& text)
    {
        prompts->ExpectDialog("Enter Password", [text](TemplateDialog& password) {
            password.CentreOnScreen();
            password.Show();
            ASSERT_TRUE(RunUntilOnDisplay(password)) << "the password dialog was not mapped in 10 s";
            GuiTest::ClickOn(*password.Item(PasswordDlg::kPasswordEdit));
            GuiTest::TypeKeys(text);
            GuiTest::PressKey(WXK_RETURN);
            GuiTest::RunUntil([&password] { return password.Ended(); });
            password.Hide();
        });
    }

    // Shows the demo dialog and unlocks editing by clicking Edit and typing
    // the password.
    void ShowDemoAndEdit(const std::string& password)
    {
        ASSERT_NO_FATAL_FAILURE(ShowDemo());
        ExpectPasswordTyped(password);
        GuiTest::ClickOn(*dialog->Item(kEdit));
        ASSERT_TRUE(GuiTest::RunUntil([this] { return dialog->EditMode() == 1; }));
    }
};

TEST_F(InputEventsTest, ClickEditTypeAndClickApply)
{
    ASSERT_NO_FATAL_FAILURE(ShowDemoAndEdit("qzvk"));

    TypeInto(kUnitName, "north pdu");
    EXPECT_EQ(Text(kUnitName), "NORTH PDU");
    TypeInto(kKva, "3x00");
    EXPECT_EQ(Text(kKva), "300"); // letters do not go into a number field

    GuiTest::ClickOn(*dialog->Item(kApply));
    ASSERT_TRUE(GuiTest::RunUntil([this] { return dialog->EditMode() == 0; }));
    EXPECT_EQ(dialog->Config().UnitName, "NORTH PDU");
    EXPECT_EQ(dialog->Config().KvaRating, 300);
    EXPECT_TRUE(dialog->ItemAs<wxButton>(kInstall)->IsEnabled());
}

TEST_F(InputEventsTest, RefusedValueGetsThePromptAndTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(ShowDemoAndEdit("QZVK"));
    TypeInto(kHysteresis, "61");
    prompts->ExpectMessage("Please enter an integer between 0 and 60.", Answer::Ok, Prompt::Icon::Warning);
    // Enter clicks the default button, Apply.
    GuiTest::ClickOn(*dialog->Item(kUnitName));
    GuiTest::PressKey(WXK_RETURN);
    EXPECT_TRUE(GuiTest::RunUntil([this] { return DialogDriver::HasFocus(*dialog, kHysteresis); }));
    EXPECT_EQ(dialog->EditMode(), 1);
    long from = 0, to = 0;
    dialog->ItemAs<wxTextCtrl>(kHysteresis)->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 2); // the refused text is selected for retyping
}

TEST_F(InputEventsTest, TypingStopsAtTwentyCharacters)
{
    ASSERT_NO_FATAL_FAILURE(ShowDemoAndEdit("QZVK"));
    TypeInto(kAlarmName[0], "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(Text(kAlarmName[0]), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(InputEventsTest, EscapeKeyCancelsTheEditThenAsksToExit)
{
    ASSERT_NO_FATAL_FAILURE(ShowDemoAndEdit("QZVK"));
    TypeInto(kSiteId, "typed");
    GuiTest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(GuiTest::RunUntil([this] { return dialog->EditMode() == 0; }));
    EXPECT_EQ(Text(kSiteId), "Tavrel Factory");
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::No);
    GuiTest::PressKey(WXK_ESCAPE);
    EXPECT_FALSE(dialog->Ended());
}

} // namespace
