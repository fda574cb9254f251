// Writes a PNG of each dialog of TpzConfig into <build>/screenshots for
// review, and checks that no control is clipped; on a 1024x768 screen also
// that each fits it whole, without scrolling sideways.
#include "ConfigDlgFixture.h"

#include "ScopedWorkArea.h"
#include "TpzConfigForms.h"
#include "WindowCheck.h"

#include <filesystem>
#include <memory>

using namespace tpz_config;

namespace {

class Screenshots : public ConfigDlgFixture {
protected:
    void Shoot(TemplateDialog& dialog, const std::string& name)
    {
        std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
        std::string path = std::string(PDU_SCREENSHOT_DIR) + "/tpz_config_" + name + suffix + ".png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(dialog, path)) << path;
        for (const auto& line : WindowCheck::ClippedControls(dialog))
            ADD_FAILURE() << name << ": " << line;
        if (small)
            for (const auto& line : WindowCheck::FitProblems(dialog))
                ADD_FAILURE() << name << ": " << line;
        dialog.Hide();
    }

    // Windows built from here on are on a 1024x768 screen, and their
    // pictures are named so.
    void OnSmallScreen()
    {
        small = std::make_unique<ScopedWorkArea>(wxSize(1024, 768));
        suffix = "_1024x768";
    }

    void ShootEditingNonStandardCts()
    {
        // Shown first, as the program shows it, so every change is painted.
        ASSERT_NO_FATAL_FAILURE(ShowDemo());
        prompts->ExpectDialog("Enter Password", [](TemplateDialog& password) {
            password.SetItemText(PasswordDlg::kPasswordEdit, "QZVK");
            password.EndDialog(wxID_OK);
        });
        dialog->OnEdit();
        dialog->SetItemText(ConfigIds::kCtPrimary[0], "1500");
        dialog->SetItemText(ConfigIds::kGroundOverCurrent, "30");
        dialog->OnApply();
        dialog->OnEdit();
        Shoot(*dialog, "main_editing");
    }

    void ShootSmallDialogs()
    {
        {
            PasswordDlg password(nullptr, "QZVK");
            password.InitDialog();
            Shoot(password, "password");
        }
        {
            window_common::ConnectDlg connect(nullptr, ConnectDlgForm());
            connect.InitDialog();
            Shoot(connect, "connect");
        }
        {
            window_common::CAboutDlg about(nullptr, AboutDlgForm(), program_common::TargetInfo::Current(), true);
            about.InitDialog();
            Shoot(about, "about");
        }
    }

    std::unique_ptr<ScopedWorkArea> small;
    std::string suffix;
};

// Each on the display, then again on a 1024x768 screen.
TEST_F(Screenshots, MainDialogInDemoMode)
{
    Start();
    Shoot(*dialog, "main_demo");
    OnSmallScreen();
    Start();
    Shoot(*dialog, "main_demo");
}

TEST_F(Screenshots, MainDialogEditingNonStandardCts)
{
    ASSERT_NO_FATAL_FAILURE(ShootEditingNonStandardCts());
    OnSmallScreen();
    ShootEditingNonStandardCts();
}

TEST_F(Screenshots, SmallDialogs)
{
    ShootSmallDialogs();
    OnSmallScreen();
    ShootSmallDialogs();
}

} // namespace
