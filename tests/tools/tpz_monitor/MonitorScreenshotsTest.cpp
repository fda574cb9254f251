// Writes PNGs of TpzMonitor's window, normal and in service mode, watching
// the simulated unit, and of its small dialogs into <build>/screenshots for
// review; checks that no control is clipped.
#include "MonitorDlgFixture.h"

#include "CAboutDlg.h"
#include "ListView.h"
#include "WindowCheck.h"

#include <filesystem>

namespace {

class MonitorScreenshots : public MonitorDlgFixture {
protected:
    void Shoot(TemplateDialog& window, const std::string& name)
    {
        std::filesystem::create_directories(PDU_SCREENSHOT_DIR);
        std::string path = std::string(PDU_SCREENSHOT_DIR) + "/tpz_monitor_" + name + ".png";
        EXPECT_TRUE(WindowCheck::SaveScreenshot(window, path)) << path;
        for (const auto& line : WindowCheck::ClippedControls(window))
            ADD_FAILURE() << name << ": " << line;
        window.Hide();
    }

    // With a few entries, alarms and CPLD bits. The service window is taller
    // than the test display, so it is built without being shown (as the
    // screenshot helper allows); the normal one is shown as the program shows it.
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
        if (serviceMode) {
            dialog->InitDialog();
        } else {
            dialog->CentreOnScreen();
            dialog->Show();
        }
        ASSERT_TRUE(GuiTest::RunUntil([this] { return dialog->Attached(); }));
            if (serviceMode)
            dialog->ToggleCpldPanel();
            ASSERT_TRUE(GuiTest::RunUntil([this] {
            return dialog->EventList().RowCount() == 3 && !Text(1001).empty() && !Text(1079).empty();
        }));
        GuiTest::RunFor(300);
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
    // A window taller than the display cannot be captured whole.
    if (dialog->GetSize().y > wxGetDisplaySize().y)
        GTEST_SKIP() << "the service window (" << dialog->GetSize().y << " px) is taller than the display ("
                     << wxGetDisplaySize().y << " px); run with a taller screen";
    Shoot(*dialog, "service");
}

TEST_F(MonitorScreenshots, SmallDialogs)
{
    {
        GzpLink link;
        ConnectDlg connect(nullptr, link);
        connect.InitDialog();
        Shoot(connect, "connect");
    }
    {
        CAboutDlg about(nullptr);
        about.InitDialog();
        Shoot(about, "about");
    }
}

} // namespace
