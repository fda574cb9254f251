// The password dialog on its own.
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "PasswordDlg.h"
#include "PromptScript.h"

using namespace tpz_config;

namespace {

TEST(PasswordDialog, OkWithTheRightTextEndsIt)
{
    // The dialog needs a display to be built, so without one the test is skipped, not failed.
    if (!GuiTest::DisplayAvailable())
        GTEST_SKIP() << "no display";
    PromptScript prompts(PROMPT_FAILURES);
    PasswordDlg password(nullptr, "QZVK");
    password.InitDialog();
    // Typed in lowercase, the field holds uppercase, which matches the password the dialog was
    // built with.
    DialogDriver::Type(password, PasswordDlg::kPasswordEdit, "qzvk");
    EXPECT_EQ(DialogDriver::Text(password, PasswordDlg::kPasswordEdit), "QZVK");
    // Enter clicks the default button, OK.
    password.OnCheckPassword();
    EXPECT_TRUE(password.Ended());
    EXPECT_EQ(password.Result(), wxID_OK);
}

} // namespace
