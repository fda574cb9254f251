// The event-log window against the simulated unit: the logs offered, the
// list of a store, refreshes only for the shown log, Clear Log and its
// failure, and the dump from the monitor's menu.
#include "MonitorDlgFixture.h"

#include "ControlDriver.h"
#include "EventLogDlg.h"
#include "ListView.h"
#include "ScopedWorkArea.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <wx/radiobut.h>

using namespace qvd_monitor;

using Prompt::Answer;
using Prompt::Icon;

namespace {

class EventLogDlgTest : public MonitorDlgFixture {
protected:
    // Shows the event-log window; driver runs while it is up.
    void WithWindowShown(const std::function<void(EventLogDlg&)>& driver)
    {
        prompts->ExpectDialog("Event Log", [driver](TemplateDialog& dialog) {
            driver(static_cast<EventLogDlg&>(dialog));
            dialog.EndDialog(wxID_CANCEL);
        });
        window->OnEvents();
    }
    static std::vector<std::vector<std::string>> Rows(EventLogDlg& dialog)
    {
        return ControlDriver::Rows(dialog, EventLogDlg::kList);
    }
};

QvdUser::Event Entry(uint16_t index, uint16_t id, uint16_t param1, uint16_t param2)
{
    QvdUser::Event e;
    e.index = index;
    e.id = id;
    e.time = 1700000000;
    e.param1 = param1;
    e.param2 = param2;
    return e;
}

TEST_F(EventLogDlgTest, ShowsTheStoreNewestFirstAndOffersServiceOnlyToTheServiceUser)
{
    for (bool serviceUser : {false, true}) {
        SCOPED_TRACE(serviceUser);
        sim.Stop();
        sim.SetSilentFor(0);
        ASSERT_NO_FATAL_FAILURE(Connect(serviceUser));
        // The unit goes quiet, so the stores hold just what the test puts in.
        ASSERT_NO_FATAL_FAILURE(SilenceUnit());
        EventLogSet& logs = window->Engine().EventLogs();
        for (int log = 0; log < EventLogSet::kLogs; ++log)
            logs.Log(log).Clear();
        logs.Log(0).AddNewest(Entry(7, 2000, 0, 0));
        logs.Log(0).AddNewest(Entry(8, 4000, 0, 185));
        logs.Log(1).AddNewest(Entry(3, 6001, 0, 0));
        WithWindowShown([&](EventLogDlg& dialog) {
            EXPECT_EQ(DialogDriver::IsShown(dialog, EventLogDlg::kService), serviceUser);
            EXPECT_TRUE(logs.IsWindowOpen());
            const auto rows = Rows(dialog);
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0][0], "[00008]");
            EXPECT_EQ(rows[0][2], "Breaker [1] Over Current Alarm (Triggered at 18.5A)");
            EXPECT_EQ(rows[1][2], "QVDF System Startup");
            EXPECT_TRUE(DialogDriver::Click(dialog, EventLogDlg::kPanelB));
            EXPECT_EQ(dialog.ShownLog(), 1);
            ASSERT_EQ(Rows(dialog).size(), 1u);
            EXPECT_EQ(Rows(dialog)[0][2], "Panel Metering Reset");
        });
        EXPECT_FALSE(logs.IsWindowOpen());
        // The window reopens on the log last viewed.
        WithWindowShown([&](EventLogDlg& dialog) {
            EXPECT_TRUE(dialog.ItemAs<wxRadioButton>(EventLogDlg::kPanelB)->GetValue());
            EXPECT_EQ(Rows(dialog).size(), 1u);
            dialog.ShowLog(0, false);
        });
        window.reset();
    }
}

TEST_F(EventLogDlgTest, RefreshesOnlyForTheShownLog)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(SilenceUnit());
    EventLogSet& logs = window->Engine().EventLogs();
    logs.Log(0).Clear();
    logs.Log(1).Clear();
    WithWindowShown([&](EventLogDlg& dialog) {
        logs.Log(1).AddNewest(Entry(1, 2002, 0, 0));
        dialog.PostAppMessage(EventLogDlg::kLogUpdatedMessage, 1);
        // Time for a fault to refill the list; nothing is waited for.
        GuiTest::RunFor(50);
        EXPECT_TRUE(Rows(dialog).empty());
        // Choosing the shown log again does not refill the list either.
        logs.Log(0).AddNewest(Entry(1, 2002, 0, 0));
        dialog.ShowLog(0, false);
        EXPECT_TRUE(Rows(dialog).empty());
        dialog.PostAppMessage(EventLogDlg::kLogUpdatedMessage, 0);
        ASSERT_TRUE(GuiTest::RunUntil([&] { return Rows(dialog).size() == 1; }));
        EXPECT_EQ(Rows(dialog)[0][2], "QVDF Power Loss");
    });
}

TEST_F(EventLogDlgTest, NewUnitEntriesReachTheOpenWindow)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    WithWindowShown([&](EventLogDlg& dialog) {
        sim.AddEvent(0, 7001, 0x12, 0);
        ASSERT_TRUE(GuiTest::RunUntil([&] {
            // The unit may log entries of its own after it.
            for (const auto& row : Rows(dialog))
                if (row[2] == "EPO Triggered (Status bits=0x0012)")
                    return true;
            return false;
        }));
    });
}

TEST_F(EventLogDlgTest, ClearLogAsksAndTellsARefusal)
{
    sim.AddEvent(0, 2000, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Connect());
    WithWindowShown([&](EventLogDlg& dialog) {
        prompts->ExpectMessage("Are you sure you want to clear the Event Log?", Answer::No)
            .WithDefaultButton(Prompt::DefaultButton::Second);
        EXPECT_TRUE(DialogDriver::Click(dialog, EventLogDlg::kClearLog));

        SimUnit::Faults refuse;
        refuse.refuse = 100;
        sim.InjectFaults(20, refuse);
        prompts->ExpectMessage("Are you sure you want to clear the Event Log?", Answer::Yes);
        prompts->ExpectMessage(std::string("Could not clear the Event Log\n\n") + LinkFailureText(LinkFailure::Refused),
                               Answer::Ok, Icon::Error);
        EXPECT_TRUE(DialogDriver::Click(dialog, EventLogDlg::kClearLog));
        sim.ClearFaults();

        // A confirmed clear empties the list once the worker reads the
        // unit's "Event Log Formatted" entry. The unit keeps logging alarms
        // it raises, so newer rows may come after it; nothing older stays.
        prompts->ExpectMessage("Are you sure you want to clear the Event Log?", Answer::Yes);
        EXPECT_TRUE(DialogDriver::Click(dialog, EventLogDlg::kClearLog));
        ASSERT_TRUE(GuiTest::RunUntil([&] {
            auto rows = Rows(dialog);
            return !rows.empty() && rows.back()[2] == "Event Log Formatted";
        }));
        for (const auto& row : Rows(dialog))
            EXPECT_NE(row[2], "QVDF System Startup") << "an entry from before the clear";
    });
}

// No column cuts a text of its own, from the list's rows or the widest its
// format gives: each is as wide as that text in the window's font, or its
// designed width where that is wider.
TEST_F(EventLogDlgTest, ColumnsShowTheirTextsWhole)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(SilenceUnit());
    EventLogStore& store = window->Engine().EventLogs().Log(0);
    store.Clear();
    store.AddNewest(Entry(65535, 5001, 65535, 65535));
    store.AddNewest(Entry(8, 2003, 0x8000, 0));
    WithWindowShown([](EventLogDlg& dialog) {
        ListView& list = *dialog.ItemAs<ListView>(EventLogDlg::kList);
        const struct {
            int column;
            int designed;
            std::vector<std::string> texts;
        } cases[] = {
            {0, 60, {"[65535]", "[88888]"}},
            {1, 125, {"12-16-26 15:54:33", "88-88-88 88:88:88", "Invalid [ffffffff]", "Invalid [dddddddd]"}},
            {2,
             430,
             {"Subfeed [65536] Phase Over Current Warning (Triggered at 6553.5A)",
              "Unknown (ID=65535, Param1=65535, Param2=65535)", "QVDF System Clock Set (-2147483648 seconds)",
              "Temperature Sensor Failure (0xDDDD 0xDDDD)"}},
        };
        for (const auto& c : cases) {
            const int width = list.GetColumnWidth(c.column);
            EXPECT_GE(width, c.designed) << "column " << c.column;
            for (const std::string& text : c.texts)
                EXPECT_GE(width, list.WidthToShow(text)) << "column " << c.column << ": \"" << text << "\"";
        }
        const auto rows = Rows(dialog);
        ASSERT_EQ(rows.size(), 2u);
        for (const auto& row : rows)
            for (int column = 0; column < 3; ++column)
                EXPECT_GE(list.GetColumnWidth(column), list.WidthToShow(row[size_t(column)])) << row[size_t(column)];
    });
}

// The window gives its list less height rather than scroll, on the small
// screens too: a wheel notch over the list scrolls the list, and one
// beside it moves nothing.
TEST_F(EventLogDlgTest, AWheelNotchScrollsTheListAndNeverTheWindow)
{
    const WheelCase cases[] = {
        {"1024x768, over the list", wxSize(1024, 768), EventLogDlg::kList, true},
        {"1024x768, over a radio button", wxSize(1024, 768), EventLogDlg::kPanelA, false},
        {"1024x768, over a button", wxSize(1024, 768), EventLogDlg::kClearLog, false},
        {"1280x1024, over the list", wxSize(1280, 1024), EventLogDlg::kList, true},
        {"1280x1024, over a radio button", wxSize(1280, 1024), EventLogDlg::kPanelA, false},
    };
    std::optional<ScopedWorkArea> screen;
    wxSize built;
    EventLogDlg* log = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.screen != built) {
            if (log)
                log->Hide();
            window.reset();
            sim.Stop();
            sim.SetSilentFor(0);
            screen.reset();
            screen.emplace(c.screen);
            built = c.screen;
            ASSERT_NO_FATAL_FAILURE(Connect());
            // The unit goes quiet, so the store holds just these, more
            // than the list shows.
            ASSERT_NO_FATAL_FAILURE(SilenceUnit());
            EventLogStore& store = window->Engine().EventLogs().Log(0);
            store.Clear();
            for (uint16_t index = 1; index <= 60; ++index)
                store.AddNewest(Entry(index, 2000, 0, 0));
            // Built with the monitor window, as the program builds it.
            log = &window->EventLog();
            log->Show();
            ASSERT_TRUE(GuiTest::WaitShown(*log));
            ASSERT_EQ(Rows(*log).size(), 60u);
            ASSERT_FALSE(log->Scrolls());
        }
        EXPECT_EQ(WheelNotchScrollsList(*log, *log->ItemAs<ListView>(EventLogDlg::kList), c.over), c.listScrolls);
    }
    log->Hide();
}

// With no OK button, Enter ends the window as Esc does, and the worker
// stops telling it about changes.
TEST_F(EventLogDlgTest, EnterEndsTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    prompts->ExpectDialog("Event Log", [this](TemplateDialog& dialog) {
        EXPECT_TRUE(window->Engine().EventLogs().IsWindowOpen());
        wxKeyEvent enter(wxEVT_CHAR_HOOK);
        enter.m_keyCode = WXK_RETURN;
        dialog.ProcessWindowEvent(enter);
        EXPECT_TRUE(dialog.Ended());
        EXPECT_FALSE(window->Engine().EventLogs().IsWindowOpen());
    });
    window->OnEvents();
    EXPECT_EQ(prompts->Pending(), 0u);
}

TEST_F(EventLogDlgTest, DumpFromTheMenuWithoutTheWindowShown)
{
    sim.AddEvent(0, 2000, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(GuiTest::RunUntil([&] { return !window->Engine().EventLogs().Log(0).Entries().empty(); }));
    const std::string path = (std::filesystem::temp_directory_path()
                              / ("qvd_monitor_eventlog_" + std::to_string(getpid()) + ".csv"))
                                 .string();
    prompts->ExpectFile("Save As", path).WithFileDefaults("csv", "");
    EXPECT_TRUE(DialogDriver::Command(*window, MonitorIds::kMenuDumpEventLog));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("PANEL A EVENT LOG\n\nIndex, Timestamp, Event Description\n[", 0), 0u);
    EXPECT_EQ(text.str().find("SERVICE"), std::string::npos);
    std::remove(path.c_str());
}

} // namespace
