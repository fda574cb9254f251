// Writes PNGs of QvdMonitor's windows into <build>/screenshots for review:
// the monitor window with live readings from the simulated unit, and the
// small dialogs; checks that no control is clipped.
#include "MonitorDlgFixture.h"

#include "BreakerConfigDlg.h"
#include "CAboutDlg.h"
#include "ControlDriver.h"
#include "EventLogDlg.h"
#include "WindowCheck.h"

#include <filesystem>

namespace {

class Screenshots : public MonitorDlgFixture {
protected:
    template <class Window> void Shoot(Window& shown, const TemplateWindow& layout, const std::string& name)
    {
        std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
        std::string path = std::string(PDU_SCREENSHOT_DIR) + "/qvd_monitor_" + name + ".png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(shown, path)) << path;
        for (const auto& line : WindowCheck::ClippedControls(layout))
            ADD_FAILURE() << name << ": " << line;
    }
};

TEST_F(Screenshots, MonitorWindowWithLiveReadings)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    window->CentreOnScreen();
    window->Show();
    // A full cycle so every row carries readings.
    ASSERT_TRUE(GuiTest::RunUntil([this] {
        auto rows = ControlDriver::Rows(*window, MonitorIds::kSubfeedList);
        return rows.size() == 2 && !rows[1][11].empty();
    }));
    GuiTest::RunFor(300);
    Shoot(*window, *window, "main");
    window->Hide();
}

TEST_F(Screenshots, SmallDialogs)
{
    {
        ConnectDlg connect(link, nullptr);
        connect.InitDialog();
        Shoot(connect, connect, "connect");
    }
    {
        CAboutDlg about(nullptr);
        about.InitDialog();
        Shoot(about, about, "about");
    }
    {
        BreakerConfigDlg view(0, 0, config, nullptr);
        view.InitDialog();
        Shoot(view, view, "breaker_view");
    }
}

} // namespace
