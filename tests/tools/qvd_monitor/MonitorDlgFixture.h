#pragma once

#include "ControlDriver.h"
#include "DialogDriver.h"
#include "GzpLink.h"
#include "ListView.h"
#include "MonitorDlg.h"
#include "MonitorIds.h"
#include "ProgramWindowFixture.h"
#include "QvdMonitorForms.h"
#include "ShortWaits.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TargetInfo.h"

#include <functional>
#include <memory>

// The monitor window built without showing it, against the simulated QVDF
// unit on a pseudo-terminal (3 breakers and 2 subfeeds per panel), with a
// scripted user for every prompt.
class MonitorDlgFixture : public ProgramWindowFixture {
protected:
    static constexpr int kComPort = 9;

    static QvdfConfig SmallConfig()
    {
        QvdfConfig config = FullConfig();
        for (auto& panel : config.Panels) {
            panel.Panel.BreakerCnt = 3;
            panel.Panel.SubfeedCnt = 2;
        }
        return config;
    }

    MonitorDlgFixture()
        : ProgramWindowFixture(ConnectScript("Connect to QVDF", qvd_monitor::kConnectIds.portList, kComPort))
    {
    }

    void SetUp() override
    {
        ProgramWindowFixture::SetUp();
        if (IsSkipped())
            return;
        program_common::TargetInfo::Reset(program_common::TargetInfo::kNoSchema);
        config = SmallConfig();
        sim.LoadConfig(config);
    }

    void CloseWindow() override { window.reset(); }

    void StartUnit() { ProgramWindowFixture::StartUnit(sim); }

    // Builds the window, runs built (when given) on it, and delivers its
    // start-up message, which shows the prompts: the wait ends back in the
    // test's own loop, so once the start-up has run to its end.
    void Build(bool serviceUser = false, const std::function<void()>& built = {})
    {
        qvd_monitor::QvdPoller::Options options;
        options.tries = 2;
        options.maxPauseMs = 20;
        options.line.reopenMs = 20;
        window = std::make_unique<qvd_monitor::MonitorDlg>(serviceUser, options);
        if (built)
            built();
        window->InitDialog();
        ASSERT_TRUE(GuiTest::RunUntil([this] { return prompts->Pending() == 0 || window->Ended(); }))
            << prompts->Pending() << " prompts still expected after 20 s";
    }

    // The unit started, the road answered, and the first cycle shown.
    void Connect(bool serviceUser = false)
    {
        ASSERT_NO_FATAL_FAILURE(StartUnit());
        ExpectConnect();
        ASSERT_NO_FATAL_FAILURE(Build(serviceUser));
        ASSERT_TRUE(window->Running());
        ASSERT_TRUE(GuiTest::RunUntil([this] { return !Text(qvd_monitor::MonitorIds::kClock).empty(); }));
    }

    // After this the worker's requests go unanswered, so the readings the
    // test stores stay as they are: the worker has given up on a request
    // the unit took after the silence began and gone on to the next, so
    // whatever was answered before is stored and its messages shown.
    void SilenceUnit()
    {
        sim.SetSilentFor(60000);
        const size_t asked = sim.Log().size();
        ASSERT_TRUE(GuiTest::RunUntil([&] { return sim.Log().size() >= asked + 2; }, 10000))
            << "the silent unit took " << sim.Log().size() - asked << " requests in 10 s, not 2";
    }

    // A row of a wheel table: the screen, the control under the pointer,
    // and whether the notch scrolls the list.
    struct WheelCase {
        const char* name;
        wxSize screen;
        int over;
        bool listScrolls;
    };

    // One wheel notch down over a control of a shown window that does not
    // scroll, with the list at its top: false if the window moved or the
    // notch was not sent, else whether the list moved.
    static bool WheelNotchScrollsList(TemplateWindow& shown, ListView& list, int over)
    {
        list.EnsureVisible(0);
        GuiTest::Settle();
        const wxPoint window = shown.ScrollPosition();
        const int rows = list.GetScrollPos(wxVERTICAL);
        const bool sent = ControlDriver::WheelNotch(shown, over, true);
        GuiTest::Settle();
        EXPECT_TRUE(sent) << "no notch over control " << over;
        EXPECT_EQ(shown.ScrollPosition(), window) << "the window moved";
        return sent && shown.ScrollPosition() == window && list.GetScrollPos(wxVERTICAL) != rows;
    }

    // The window's channel, which its engine owns.
    GzpLink& Link() { return window->Engine().Core().Link(); }
    std::string Text(int id) { return DialogDriver::Text(*window, id); }
    bool Click(int id) { return DialogDriver::Click(*window, id); }
    bool Command(int id) { return DialogDriver::Command(*window, id); }

    SimQvdf sim;
    QvdfConfig config;
    std::unique_ptr<qvd_monitor::MonitorDlg> window;
};
