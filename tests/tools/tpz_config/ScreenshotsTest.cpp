// Writes a PNG of each dialog of TpzConfig into <build>/screenshots for
// review, and checks that no control is clipped.
#include "CAboutDlg.h"
#include "ConfigDlg.h"
#include "ConfigIds.h"
#include "ConnectDlg.h"
#include "GuiTestEnvironment.h"
#include "PasswordDlg.h"
#include "PromptScript.h"
#include "TargetInfo.h"
#include "WindowCheck.h"

#include <filesystem>

namespace {

class Screenshots : public GuiFixture {
protected:
    void Shoot(TemplateDialog& dialog, const std::string& name)
    {
        std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
        std::string path = std::string(PDU_SCREENSHOT_DIR) + "/tpz_config_" + name + ".png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(dialog, path)) << path;
        for (const auto& line : WindowCheck::ClippedControls(dialog))
            ADD_FAILURE() << name << ": " << line;
        dialog.Hide();
    }
};

TEST_F(Screenshots, MainDialogInDemoMode)
{
    TargetInfo::Current() = TargetInfo();
    PromptScript prompts(PROMPT_FAILURES);
    ConfigOptions options;
    options.demoMode = true;
    ConfigDlg dialog(nullptr, options);
    dialog.InitDialog();
    dialog.DispatchTimer(ConfigDlg::kStartupTimer);
    Shoot(dialog, "main_demo");
}

TEST_F(Screenshots, MainDialogEditingNonStandardCts)
{
    TargetInfo::Current() = TargetInfo();
    PromptScript prompts(PROMPT_FAILURES);
    ConfigOptions options;
    options.demoMode = true;
    ConfigDlg dialog(nullptr, options);
    // Shown first, as the program shows it, so every change is painted.
    dialog.CentreOnScreen();
    dialog.Show();
    ASSERT_TRUE(GuiTest::RunUntil([&dialog] { return dialog.Loaded(); }));
    prompts.ExpectDialog("Enter Password", [](TemplateDialog& password) {
        password.SetItemText(PasswordDlg::kPasswordEdit, "QZVK");
        password.EndDialog(wxID_OK);
    });
    dialog.OnEdit();
    dialog.SetItemText(ConfigIds::kCtPrimary[0], "1500");
    dialog.SetItemText(ConfigIds::kGroundOverCurrent, "30");
    dialog.OnApply();
    dialog.OnEdit();
    Shoot(dialog, "main_editing");
}

TEST_F(Screenshots, SmallDialogs)
{
    TargetInfo::Current() = TargetInfo();
    {
        PasswordDlg password(nullptr, "QZVK");
        password.InitDialog();
        Shoot(password, "password");
    }
    {
        ConnectDlg connect(nullptr);
        connect.InitDialog();
        Shoot(connect, "connect");
    }
    {
        CAboutDlg about(nullptr, true);
        about.InitDialog();
        Shoot(about, "about");
    }
}

} // namespace
