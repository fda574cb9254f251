// Writes a PNG of each layout of the main dialog with a two-panel
// configuration into <build>/screenshots for review, and checks that no
// control is clipped; on a 1024x768 screen also that the layout the program
// takes there and each small window fit it whole, without scrolling sideways.
#include "BasicDlgFixture.h"

#include "AddSubfeedDlg.h"
#include "BasicApp.h"
#include "DesktopStyle.h"
#include "ProgressBox.h"
#include "QvdfConfigForms.h"
#include "ScopedWorkArea.h"
#include "SimQvdfSample.h"
#include "WindowCheck.h"

#include <filesystem>

using namespace qvdf_config;
using namespace BasicDlgIds;

namespace {

class Screenshots : public BasicDlgFixture {
protected:
    // On a 1024x768 screen (windows built while one is set up).
    void ShootSmall(wxTopLevelWindow& shown, const std::string& name, const std::vector<std::string>& problems)
    {
        const std::string path = std::string(PDU_SCREENSHOT_DIR) + "/qvdf_config_" + name + "_1024x768.png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(shown, path)) << path;
        for (const auto& line : problems)
            ADD_FAILURE() << name << " at 1024x768: " << line;
        shown.Hide();
    }
    void ShootSmall(TemplateDialog& dialog, const std::string& name)
    {
        ShootSmall(dialog, name, WindowCheck::FitProblems(dialog));
    }
};

TEST_F(Screenshots, BothLayoutsWithTwoPanels)
{
    std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
    for (int id : {kLargeTemplate, kSmallTemplate}) {
        SCOPED_TRACE(id);
        // The full sample has a large panel A: its unit type is detected.
        prompts->ExpectMessagePrefix("The software", Prompt::Answer::Ok);
        BuildWith(FullConfig(), id);
        dialog->SelectBreaker(kSelectBreaker, 0);
        dialog->SetItemText(kStatusLine, "QVDF Firmware Version: QVDF V05.001 SIM");
        const std::string path = std::string(PDU_SCREENSHOT_DIR) + "/qvdf_config_" + std::to_string(id) + ".png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(*dialog, path)) << path;
        // A layout taller than the screen is cut to it there (and the
        // program would not choose it); only one that fits must show whole.
        const wxRect area = DesktopStyle::WorkArea(dialog.get());
        const wxSize laidOut = dialog->LaidOutClientSize();
        if (laidOut.y <= area.height && laidOut.x <= area.width)
            for (const auto& line : WindowCheck::ClippedControls(*dialog))
                ADD_FAILURE() << line;
        dialog->Hide();
        prompts->VerifyDone();
    }

    // On a 1024x768 screen: the layout the program takes there, and the
    // small windows.
    ScopedWorkArea small(wxSize(1024, 768));
    const int id = BasicApp::TemplateForScreen();
    EXPECT_EQ(id, kSmallTemplate);
    prompts->ExpectMessagePrefix("The software", Prompt::Answer::Ok);
    BuildWith(FullConfig(), id);
    dialog->SelectBreaker(kSelectBreaker, 0);
    dialog->SetItemText(kStatusLine, "QVDF Firmware Version: QVDF V05.001 SIM");
    ShootSmall(*dialog, "main");
    {
        window_common::ConnectDlg connect(nullptr, ConnectDlgForm());
        connect.InitDialog();
        ShootSmall(connect, "connect");
    }
    {
        program_common::TargetInfo target;
        window_common::CAboutDlg about(nullptr, AboutDlgForm(), target);
        about.InitDialog();
        ShootSmall(about, "about");
    }
    {
        AddSubfeedDlg add(nullptr, 0xFFFF);
        add.InitDialog();
        ShootSmall(add, "add_subfeed");
    }
    {
        ProgressBox progress("Reading the configuration");
        ShootSmall(progress.Window(), "progress", WindowCheck::WorkAreaFit(progress.Window()));
    }
}

} // namespace
