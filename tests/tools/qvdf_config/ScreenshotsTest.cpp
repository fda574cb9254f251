// Writes a PNG of each layout of the main dialog with a two-panel
// configuration into <build>/screenshots for review, and checks that no
// control is clipped.
#include "BasicDlgFixture.h"

#include "DesktopStyle.h"
#include "SimQvdfSample.h"
#include "WindowCheck.h"

#include <filesystem>

using namespace BasicDlgIds;

namespace {

class Screenshots : public BasicDlgFixture {};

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
}

} // namespace
