// Writes PNGs of TpzMonitor's window, normal and in service mode, watching
// the simulated unit, and of its small dialogs into <build>/screenshots for
// review; checks that no control is clipped or overlaps another and that
// the window fits the work area, on the display and on a 1024x768 screen.
#include "MonitorDlgFixture.h"

#include "ListView.h"
#include "MonitorIds.h"
#include "ScopedWorkArea.h"
#include "TpzMonitorForms.h"
#include "WindowCheck.h"

#include <filesystem>

using namespace tpz_monitor;

namespace {

using namespace MonitorIds;

class MonitorScreenshots : public MonitorDlgFixture {
protected:
    void Shoot(TemplateDialog& window, const std::string& name)
    {
        std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
        std::string path = std::string(PDU_SCREENSHOT_DIR) + "/tpz_monitor_" + name + ".png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(window, path)) << path;
        for (const auto& line : WindowCheck::ClippedControls(window))
            ADD_FAILURE() << name << ": " << line;
        for (const auto& line : WindowCheck::OverlappingControls(window))
            ADD_FAILURE() << name << ": " << line;
        for (const auto& line : WindowCheck::WorkAreaFit(window))
            ADD_FAILURE() << name << ": " << line;
        window.Hide();
    }

    // The window on a 1024x768 screen: it fits, it does not scroll sideways
    // and every control can be brought into view.
    void ShootSmall(TemplateDialog& window, const std::string& name)
    {
        std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
        std::string path = std::string(PDU_SCREENSHOT_DIR) + "/tpz_monitor_" + name + "_1024x768.png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(window, path)) << path;
        for (const auto& line : WindowCheck::FitProblems(window))
            ADD_FAILURE() << name << " at 1024x768: " << line;
        window.Hide();
    }

    // With a few entries, alarms and CPLD bits, shown as the program shows it.
    void Watch(bool serviceMode)
    {
        unit.AddEvent(2000, 0, 0, 1700000000);
        unit.AddEvent(3009, 2, 0, 1700000300);
        unit.AddEvent(3000, 0, 5123, 1700000600);
        unit.SetAlarmFlags(0, 0x7);
        unit.SetAlarmFlags(11, 0x4);
        unit.SetCpldInputs(0x1021);
        StartUnit();
        ExpectConnect();
        dialog = std::make_unique<TpzMonitorDlg>(nullptr, serviceMode);
        dialog->CentreOnScreen();
        dialog->Show();
        ASSERT_TRUE(GuiTest::RunUntil([this] { return dialog->Attached(); }));
        if (serviceMode)
            dialog->ToggleCpldPanel();
        ASSERT_TRUE(GuiTest::RunUntil(
            [this] { return dialog->EventList().RowCount() == 3 && !Text(1001).empty() && !Text(1079).empty(); }));
    }
};

TEST_F(MonitorScreenshots, Normal)
{
    ASSERT_NO_FATAL_FAILURE(Watch(false));
    Shoot(*dialog, "normal");
}

TEST_F(MonitorScreenshots, Service)
{
    ASSERT_NO_FATAL_FAILURE(Watch(true));
    // On a screen too low for the whole window it scrolls to the panel.
    for (int id : {kCpldReadGroupId, kCpldWriteGroupId, kEpoGroup})
        EXPECT_TRUE(WindowCheck::InView(*dialog, id)) << id;
    Shoot(*dialog, "service");
}

TEST_F(MonitorScreenshots, NormalOnASmallScreen)
{
    ScopedWorkArea small(wxSize(1024, 768));
    ASSERT_NO_FATAL_FAILURE(Watch(false));
    ShootSmall(*dialog, "normal");
}

TEST_F(MonitorScreenshots, ServiceOnASmallScreen)
{
    ScopedWorkArea small(wxSize(1024, 768));
    ASSERT_NO_FATAL_FAILURE(Watch(true));
    for (int id : {kCpldReadGroupId, kCpldWriteGroupId, kEpoGroup})
        EXPECT_TRUE(WindowCheck::InView(*dialog, id)) << id;
    ShootSmall(*dialog, "service");
}

TEST_F(MonitorScreenshots, SmallDialogs)
{
    {
        window_common::ConnectDlg connect(nullptr, ConnectDlgForm(), [](int) { return false; });
        connect.InitDialog();
        Shoot(connect, "connect");
    }
    {
        window_common::CAboutDlg about(nullptr, AboutDlgForm(), program_common::TargetInfo::Current());
        about.InitDialog();
        Shoot(about, "about");
    }
    // And on a 1024x768 screen.
    ScopedWorkArea small(wxSize(1024, 768));
    {
        window_common::ConnectDlg connect(nullptr, ConnectDlgForm(), [](int) { return false; });
        connect.InitDialog();
        ShootSmall(connect, "connect");
    }
    {
        window_common::CAboutDlg about(nullptr, AboutDlgForm(), program_common::TargetInfo::Current());
        about.InitDialog();
        ShootSmall(about, "about");
    }
}

} // namespace
