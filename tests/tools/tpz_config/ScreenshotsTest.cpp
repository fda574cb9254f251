// Writes a PNG of each dialog of TpzConfig into <build>/screenshots for
// review, and checks that no control is clipped.
#include "ConfigDlgFixture.h"

#include "CAboutDlg.h"
#include "ConnectDlg.h"
#include "WindowCheck.h"

#include <filesystem>

namespace {

class Screenshots : public ConfigDlgFixture {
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
    Start();
    Shoot(*dialog, "main_demo");
}

TEST_F(Screenshots, MainDialogEditingNonStandardCts)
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

TEST_F(Screenshots, SmallDialogs)
{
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
