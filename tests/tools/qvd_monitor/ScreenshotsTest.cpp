// Writes PNGs of QvdMonitor's windows into <build>/screenshots for review:
// the monitor window with live readings from the simulated unit, and the
// small dialogs; checks that no control is clipped, and on a 1024x768
// screen that each window fits it whole, without scrolling sideways.
#include "MonitorDlgFixture.h"

#include "BreakerConfigDlg.h"
#include "ControlDriver.h"
#include "EventLogDlg.h"
#include "PanelConfigDlg.h"
#include "QvdMonitorForms.h"
#include "ScopedWorkArea.h"
#include "SubfeedConfigDlg.h"
#include "WindowCheck.h"

#include <filesystem>

using namespace qvd_monitor;

namespace {

class Screenshots : public MonitorDlgFixture {
protected:
    template <class Window>
    void Shoot(Window& shown, const TemplateWindow& layout, const std::string& name)
    {
        std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
        std::string path = std::string(PDU_SCREENSHOT_DIR) + "/qvd_monitor_" + name + ".png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(shown, path)) << path;
        for (const auto& line : WindowCheck::ClippedControls(layout))
            ADD_FAILURE() << name << ": " << line;
    }

    // On a 1024x768 screen (windows built while that work area is set).
    template <class Window>
    void ShootSmall(Window& shown, TemplateWindow& layout, const std::string& name)
    {
        std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
        std::string path = std::string(PDU_SCREENSHOT_DIR) + "/qvd_monitor_" + name + "_1024x768.png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(shown, path)) << path;
        for (const auto& line : WindowCheck::FitProblems(layout))
            ADD_FAILURE() << name << " at 1024x768: " << line;
        shown.Hide();
    }

    // The monitor window shown with a full cycle, so every row carries readings.
    void ShowWithLiveReadings()
    {
        ASSERT_NO_FATAL_FAILURE(Connect());
        window->CentreOnScreen();
        window->Show();
        ASSERT_TRUE(GuiTest::RunUntil([this] {
            auto rows = ControlDriver::Rows(*window, MonitorIds::kSubfeedList);
            return rows.size() == 2 && !rows[1][11].empty();
        }));
        GuiTest::RunFor(300);
    }
};

TEST_F(Screenshots, MonitorWindowWithLiveReadings)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithLiveReadings());
    Shoot(*window, *window, "main");
    window->Hide();
}

TEST_F(Screenshots, MonitorWindowOnASmallScreen)
{
    ScopedWorkArea small(wxSize(1024, 768));
    ASSERT_NO_FATAL_FAILURE(ShowWithLiveReadings());
    ShootSmall(*window, *window, "main");
    // Built with the monitor window, as the program builds it.
    EventLogDlg& log = window->EventLog();
    log.InitDialog();
    ShootSmall(log, log, "event_log");
}

TEST_F(Screenshots, SmallDialogs)
{
    {
        window_common::ConnectDlg connect(nullptr, ConnectDlgForm(), [](int) { return false; });
        connect.InitDialog();
        Shoot(connect, connect, "connect");
    }
    {
        window_common::CAboutDlg about(nullptr, AboutDlgForm(), program_common::TargetInfo::Current());
        about.InitDialog();
        Shoot(about, about, "about");
    }
    {
        BreakerConfigDlg view(0, 0, config, nullptr);
        view.InitDialog();
        Shoot(view, view, "breaker_view");
    }
    // And on a 1024x768 screen, with the other two configuration views.
    ScopedWorkArea small(wxSize(1024, 768));
    {
        window_common::ConnectDlg connect(nullptr, ConnectDlgForm(), [](int) { return false; });
        connect.InitDialog();
        ShootSmall(connect, connect, "connect");
    }
    {
        window_common::CAboutDlg about(nullptr, AboutDlgForm(), program_common::TargetInfo::Current());
        about.InitDialog();
        ShootSmall(about, about, "about");
    }
    {
        BreakerConfigDlg view(0, 0, config, nullptr);
        view.InitDialog();
        ShootSmall(view, view, "breaker_view");
    }
    {
        PanelConfigDlg view(0, config, nullptr);
        view.InitDialog();
        ShootSmall(view, view, "panel_view");
    }
    {
        SubfeedConfigDlg view(0, 1, config, nullptr);
        view.InitDialog();
        ShootSmall(view, view, "subfeed_view");
    }
}

} // namespace
