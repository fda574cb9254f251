// The monitor window in-process against the simulated unit: the start-up
// road, the readings display, alarm views and colours, lists, panel
// switching, the commands with their questions and failure messages, the
// dumps and the exit.
#include "MonitorDlgFixture.h"

#include "BreakerConfigDlg.h"
#include "CableSwitch.h"
#include "ControlDriver.h"
#include "DesktopStyle.h"
#include "EventLogDlg.h"
#include "ListView.h"
#include "LostLineWindowChecks.h"
#include "ReadOnlyEdit.h"
#include "ScopedWorkArea.h"
#include "SimKtpz.h"
#include "SubfeedConfigDlg.h"
#include "UnpluggableUnit.h"
#include "WindowCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <wx/checkbox.h>
#include <wx/choice.h>

using namespace qvd_monitor;
using namespace monitor_common;
using namespace MonitorIds;
using program_common::TargetInfo;
using Prompt::Answer;
using Prompt::Icon;

namespace {

using Clock = std::chrono::steady_clock;

// A refusal's reason, on its line under the message's own text.
const std::string kRefused = std::string("\n\n") + LinkFailureText(LinkFailure::Refused);

SimUnit::Faults Refuse(int count)
{
    SimUnit::Faults faults;
    faults.refuse = count;
    return faults;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("qvd_monitor_" + std::to_string(getpid()) + "_" + name)).string();
}

class MonitorDlgTest : public MonitorDlgFixture {
protected:
    ListView& List(int id) { return *window->ItemAs<ListView>(id); }
    wxColour Background(int id) { return window->Item(id)->GetBackgroundColour(); }
    wxColour Foreground(int id) { return window->Item(id)->GetForegroundColour(); }
};

TEST_F(MonitorDlgTest, MonitorStartupReleasesTheWorkerAndShowsPanelA)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_EQ(window->GetTitle().utf8_string(), "QVDF/HQN Monitor [Version: V05.001.00_QMON    ]");
    EXPECT_EQ(Text(kFirmware), "QVDF Firmware Version: QVDF V05.001 SIM");
    EXPECT_EQ(Text(kUnitName), " " + config.Unit.UnitName);
    EXPECT_EQ(Text(kPanelName), " " + config.Panels[0].Panel.PanelName);
    EXPECT_TRUE(DialogDriver::IsEnabled(*window, kTogglePanel));
    EXPECT_TRUE(DialogDriver::IsEnabled(*window, kSetClock));
    EXPECT_FALSE(DialogDriver::IsShown(*window, kAutoZero));
    // After start-up the lists are tables, the breakers shown, alarms filtered.
    EXPECT_EQ(Text(kToggleView), "Icons");
    EXPECT_TRUE(List(kBreakerList).IsReportMode());
    EXPECT_TRUE(window->BreakersShown());
    EXPECT_TRUE(DialogDriver::IsChecked(*window, kMenuAlarmsFiltered));
    EXPECT_TRUE(window->TimerRunning(kIconTimer));
    EXPECT_TRUE(TargetInfo::Current().connected);

    const auto rows = ControlDriver::Rows(*window, kBreakerList);
    ASSERT_EQ(rows.size(), 3u);
    const BreakerConfig& b = config.Panels[0].Breakers[0];
    EXPECT_EQ(rows[0][1], " " + std::to_string(b.Poles) + "-Pole " + std::to_string(b.Rating) + " A");
    ASSERT_TRUE(GuiTest::RunUntil([&] { return !ControlDriver::Rows(*window, kBreakerList)[0][9].empty(); }));
    EXPECT_EQ(ControlDriver::Rows(*window, kSubfeedList).size(), 2u);
    EXPECT_FALSE(Text(kGrid[kVll][0]).empty());
}

// Each way the road can end before polling, with what the user is told.
TEST_F(MonitorDlgTest, MonitorStartupRefusals)
{
    struct Case {
        const char* name;
        uint16_t schema;
        std::string firmware;
        std::string message; // empty: no message, polling starts
        bool backToConnect;
    } cases[] = {
        {"schema 3", 3, "QVDF X", "Incorrect Schema Version: 3 (5 Required)", true},
        {"schema 6", 6, "QVDF X", "Incorrect Schema Version: 6 (5 Required)", true},
        {"not a QVDF", 5, "HQN qvdf 1.0",
         "The attached device has an unknown hardware type: HQN qvdf 1.0\n\nThis tool only works with QVDF", false},
        {"QVDF in the middle", 5, "HQN-QVDF-7", "", false},
    };
    ASSERT_NO_FATAL_FAILURE(StartUnit());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetInfo::Reset(TargetInfo::kNoSchema);
        sim.SetSchemaVersion(c.schema);
        sim.SetFirmwareVersion(c.firmware);
        ExpectConnect();
        if (!c.message.empty())
            prompts->ExpectMessage(c.message, Answer::Ok, Icon::Error);
        if (c.backToConnect)
            ExpectCancelConnect();
        ASSERT_NO_FATAL_FAILURE(Build());
        EXPECT_EQ(prompts->Pending(), 0u);
        EXPECT_EQ(window->Running(), c.message.empty());
        EXPECT_EQ(window->Ended(), c.backToConnect);
        // Leaving asks only once the worker runs.
        if (window->Running())
            prompts->ExpectMessage("Are you sure you want to exit?", Answer::Yes);
        window->PressEscape();
        EXPECT_TRUE(window->Ended());
        window.reset();
    }
}

TEST_F(MonitorDlgTest, SchemaFourUnitIdentifiesByBuild)
{
    sim.SetSchemaVersion(4);
    sim.SetFirmwareInfo("QVDF", 4021, 3);
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_EQ(Text(kFirmware), "QVDF Firmware Build: 4021");
    prompts->ExpectDialog("About Monitor", [](TemplateDialog& about) {
        EXPECT_EQ(DialogDriver::Text(about, 1184), "Build 4021");
        EXPECT_EQ(DialogDriver::Text(about, 1186), "4");
        EXPECT_EQ(DialogDriver::Text(about, 1056), "Version: V05.001.00_QMON    ");
        about.EndDialog(wxID_OK);
    });
    EXPECT_TRUE(Command(kMenuAbout));
}

TEST_F(MonitorDlgTest, SilentSchemaReadCostsTwelveRequestsAndElevenPauses)
{
    ASSERT_NO_FATAL_FAILURE(StartUnit());
    SimUnit::Faults silent;
    silent.noAnswer = 100;
    sim.InjectFaults(148, silent);
    ExpectConnect();
    prompts->ExpectMessage(std::string("Incorrect Schema Version: 0 (5 Required)\n\n")
                               + LinkFailureText(LinkFailure::Timeout),
                           Answer::Ok, Icon::Error);
    ExpectCancelConnect();
    ASSERT_NO_FATAL_FAILURE(Build(false, [this] { ShortWaits::FromCommand(sim, Link(), 148); }));
    int asked = 0;
    for (int command : sim.LoggedCommands())
        asked += command == 148;
    EXPECT_EQ(asked, 12);
    EXPECT_EQ(prompts->Pauses(), std::vector<int>(11, 100));
}

TEST_F(MonitorDlgTest, ConnectWithoutPortsOrUnit)
{
    // No pty: no port can be opened.
    prompts->ExpectDialog("Connect to QVDF", [](TemplateDialog& connect) {
        EXPECT_EQ(connect.ItemAs<wxChoice>(kConnectIds.portList)->GetCount(), 0u);
        DialogDriver::Click(connect, kIdOk);
        connect.EndDialog(wxID_CANCEL);
    });
    prompts->ExpectMessage("You must select a COM port", Answer::Ok, Icon::Error);
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_TRUE(window->Ended());

    // A port whose unit never answers command 71.
    ASSERT_NO_FATAL_FAILURE(StartUnit());
    sim.SetSilentFor(60000);
    prompts->ExpectDialog("Connect to QVDF", [this](TemplateDialog& connect) {
        PickComPort(connect);
        EXPECT_FALSE(connect.Ended());
        connect.EndDialog(wxID_CANCEL);
    });
    prompts->ExpectMessage("Could not communicate to QVDF on selected COM port.\n\n"
                           "Verify that QVDF is powered and cable is properly connected.",
                           Answer::Ok, Icon::Error);
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_FALSE(Link().IsOpen());
}

// The connect dialog hands the chosen port to the flow's connect and ends
// with OK only once that took it; until then it stays, for another try.
TEST_F(MonitorDlgTest, ConnectDialogEndsOnlyOnceThePortWasTaken)
{
    ASSERT_NO_FATAL_FAILURE(StartUnit());
    std::vector<int> asked;
    bool take = false;
    window_common::ConnectDlg connect(nullptr, ConnectDlgForm(), [&](int port) {
        asked.push_back(port);
        return take;
    });
    connect.InitDialog();
    PickComPort(connect);
    EXPECT_FALSE(connect.Ended());
    take = true;
    PickComPort(connect);
    EXPECT_TRUE(connect.Ended());
    EXPECT_EQ(connect.Result(), wxID_OK);
    EXPECT_EQ(asked, (std::vector<int>{kComPort, kComPort}));
}

TEST_F(MonitorDlgTest, ExitAsksWhileRunningAndStopsTheWorkerAgainstASilentUnit)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::No);
    window->PressEscape();
    EXPECT_FALSE(window->Ended());

    ASSERT_NO_FATAL_FAILURE(SilenceUnit());
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::Yes);
    const auto start = Clock::now();
    EXPECT_TRUE(Command(kMenuExit));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EXPECT_TRUE(window->Ended());
    EXPECT_LT(ms, 1000.0);
    EXPECT_FALSE(Link().IsOpen());
}

// Enter, Esc, the close box and File > Exit all ask first while polling;
// No keeps the window and the worker.
TEST_F(MonitorDlgTest, EveryWayOutAsksToExit)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const auto key = [this](int code) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = code;
        window->ProcessWindowEvent(press);
    };
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {{"Enter", [&] { key(WXK_RETURN); }},
                {"keypad Enter", [&] { key(WXK_NUMPAD_ENTER); }},
                {"Esc", [&] { key(WXK_ESCAPE); }},
                {"close box", [this] { window->Close(); }},
                {"File > Exit", [this] { EXPECT_TRUE(Command(kMenuExit)); }}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        prompts->ExpectMessage("Are you sure you want to exit?", Answer::No, std::nullopt, Prompt::Buttons::YesNo);
        w.leave();
        EXPECT_EQ(prompts->Pending(), 0u);
        EXPECT_FALSE(window->Ended());
        EXPECT_TRUE(window->Running());
    }
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::Yes);
    key(WXK_RETURN);
    EXPECT_TRUE(window->Ended());
    EXPECT_FALSE(Link().IsOpen());
}

// The whole window, frame and menu bar included, keeps its width and runs
// from 500 pixels high to the work area's bottom; at its least height every
// control still shows whole, the lists giving up the room.
TEST_F(MonitorDlgTest, WindowSizeRunsFrom500PixelsToTheWorkAreasBottom)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const int width = window->GetSize().x;
    const wxRect work = DesktopStyle::WorkArea(window.get());
    EXPECT_EQ(window->GetMinSize(), wxSize(width, 500));
    EXPECT_EQ(window->GetMaxSize(), wxSize(width, work.GetBottom() + 1));
    window->SetSize(wxSize(width + 100, 200));
    EXPECT_EQ(window->GetSize(), wxSize(width, 500));
    EXPECT_EQ(WindowCheck::OverlappingControls(*window), std::vector<std::string>());
    EXPECT_EQ(WindowCheck::ClippedControls(*window), std::vector<std::string>());
    EXPECT_GT(window->Item(kBreakerList)->GetSize().y, 0);
}

// The window gives its lists less height rather than scroll, on the small
// screens too: a wheel notch over the breaker list scrolls the list, and
// one beside it moves nothing.
TEST_F(MonitorDlgTest, AWheelNotchScrollsTheListAndNeverTheWindow)
{
    const WheelCase cases[] = {
        {"1024x768, over the breaker list", wxSize(1024, 768), kBreakerList, true},
        {"1024x768, over the readings", wxSize(1024, 768), kTotalPower, false},
        {"1024x768, over a button", wxSize(1024, 768), kDump, false},
        {"1280x1024, over the breaker list", wxSize(1280, 1024), kBreakerList, true},
        {"1280x1024, over the readings", wxSize(1280, 1024), kTotalPower, false},
    };
    // Every breaker a panel can have, more than the list shows.
    config = FullConfig();
    sim.LoadConfig(config);
    std::optional<ScopedWorkArea> screen;
    wxSize built;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.screen != built) {
            window.reset();
            sim.Stop();
            screen.reset();
            screen.emplace(c.screen);
            built = c.screen;
            ASSERT_NO_FATAL_FAILURE(Connect());
            window->Show();
            ASSERT_TRUE(GuiTest::WaitShown(*window));
            ASSERT_FALSE(window->Scrolls());
        }
        EXPECT_EQ(WheelNotchScrollsList(*window, List(kBreakerList), c.over), c.listScrolls);
    }
}

TEST_F(MonitorDlgTest, PanelSwitchingAndListSwitching)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_TRUE(Click(kTogglePanel));
    EXPECT_EQ(window->CurrentPanel(), 1);
    EXPECT_EQ(Text(kPanelName), " " + config.Panels[1].Panel.PanelName);
    EXPECT_EQ(ControlDriver::Rows(*window, kBreakerList)[0][0], config.Panels[1].Breakers[0].Name);
    EXPECT_TRUE(ControlDriver::ClickStatic(*window, kPanelName));
    EXPECT_EQ(window->CurrentPanel(), 0);
    // A double click is a click and a double click: two switches.
    EXPECT_TRUE(ControlDriver::DoubleClickStatic(*window, kPanelName));
    EXPECT_EQ(window->CurrentPanel(), 0);
    EXPECT_EQ(Text(kPanelName), " " + config.Panels[0].Panel.PanelName);

    struct Step {
        int command; // menu item, or 0 for the button
        bool breakers;
        const char* button;
        const char* group;
    } steps[] = {
        {0, false, "Breakers", "Subfeed Status"},
        {kMenuSubfeeds, false, "Breakers", "Subfeed Status"},
        {kMenuBreakers, true, "Subfeeds", "Breaker Status"},
        {0, false, "Breakers", "Subfeed Status"},
        {0, true, "Subfeeds", "Breaker Status"},
    };
    for (const Step& s : steps) {
        if (s.command)
            EXPECT_TRUE(Command(s.command));
        else
            EXPECT_TRUE(Click(kToggleList));
        EXPECT_EQ(window->BreakersShown(), s.breakers);
        EXPECT_EQ(DialogDriver::IsShown(*window, kBreakerList), s.breakers);
        EXPECT_EQ(DialogDriver::IsShown(*window, kSubfeedList), !s.breakers);
        EXPECT_EQ(Text(kToggleList), s.button);
        EXPECT_EQ(Text(kListGroup), s.group);
    }

    EXPECT_TRUE(Click(kToggleView));
    EXPECT_EQ(Text(kToggleView), "Table");
    EXPECT_FALSE(List(kBreakerList).IsReportMode());
    EXPECT_EQ(ControlDriver::Rows(*window, kBreakerList).size(), 3u);
    EXPECT_TRUE(Click(kToggleView));
    EXPECT_TRUE(List(kSubfeedList).IsReportMode());
}

// The worker tells only of the panel shown: a switch shows what the store
// holds of the new panel, rows and main readings, before any telling.
TEST_F(MonitorDlgTest, APanelSwitchShowsTheStoredReadingsOfTheNewPanel)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(SilenceUnit());
    ReadingsStore& store = window->Engine().Readings();
    BranchReadings breaker;
    breaker.LoadPercent = 12.5f;
    breaker.Watts = 4321;
    store.StoreBreaker(1, 2, breaker);
    BranchReadings subfeed;
    subfeed.LoadPercent = 33.3f;
    subfeed.VoltAmps = 777;
    store.StoreSubfeed(1, 1, subfeed);
    PanelReadings main;
    main.Vln[0] = 118.5f;
    store.StorePanel(1, main);

    EXPECT_TRUE(Click(kTogglePanel));
    const ReadingsStore::CtTable cts = store.Copy().Cts;
    const BreakerRowTexts b = FormatBreakerRow(config.Panels[1].Breakers[2], store.Breaker(1, 2), cts);
    const SubfeedRowTexts f = FormatSubfeedRow(config.Panels[1].Subfeeds[1], store.Subfeed(1, 1), cts);
    const auto breakers = ControlDriver::Rows(*window, kBreakerList);
    const auto subfeeds = ControlDriver::Rows(*window, kSubfeedList);
    ASSERT_EQ(breakers.size(), 3u);
    ASSERT_EQ(subfeeds.size(), 2u);
    for (int column = 2; column < kBreakerColumns; ++column)
        EXPECT_EQ(breakers[2][size_t(column)], b[size_t(column)]) << "breaker column " << column;
    for (int column = 2; column < kSubfeedColumns; ++column)
        EXPECT_EQ(subfeeds[1][size_t(column)], f[size_t(column)]) << "subfeed column " << column;
    const MainReadingsTexts m = FormatMainReadings(config.Panels[1].Panel.Mains.MainFeed, main, cts);
    EXPECT_EQ(Text(kGrid[kVln][0]), m.Phases[0].Vln);
    EXPECT_EQ(Text(kTotalPower), m.TotalPower);
}

// No column cuts a text of its own: each is as wide as the widest text its
// format gives in the window's font, or its designed width where that is
// wider; and every cell the unit's readings fill shows whole.
TEST_F(MonitorDlgTest, ListColumnsShowTheirTextsWhole)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const struct {
        int list;
        int column;
        int designed;
        std::vector<std::string> texts;
    } cases[] = {
        {kBreakerList, 1, 90, {"Type/Rating", " 3-Pole 100 A", " 3-Pole 65535 A"}},
        {kBreakerList, 2, 60, {"100.0 %", "999.9 %"}},
        {kBreakerList, 3, 60, {"10000.0", "999999", "9.9999", "---"}},
        {kBreakerList, 5, 60, {"10000.0", "999999"}},
        {kBreakerList, 6, 70, {"-9999999 W", "9999999 W"}},
        {kBreakerList, 7, 70, {"9999999 VA"}},
        {kBreakerList, 8, 60, {"-1.00"}},
        {kBreakerList, 9, 70, {"9999999.000", "88888.888"}},
        {kSubfeedList, 1, 60, {"65535 A"}},
        {kSubfeedList, 2, 60, {"999.9 %"}},
        {kSubfeedList, 3, 60, {"10000.0", "999999"}},
        {kSubfeedList, 7, 60, {"10000.0", "999999"}},
        {kSubfeedList, 8, 70, {"-9999999 W"}},
        {kSubfeedList, 9, 70, {"9999999 VA"}},
        {kSubfeedList, 10, 60, {"-1.00"}},
        {kSubfeedList, 11, 70, {"9999999.000"}},
    };
    for (const auto& c : cases) {
        ListView& list = List(c.list);
        const int width = list.GetColumnWidth(c.column);
        EXPECT_EQ(width, list.Column(c.column).width);
        EXPECT_GE(width, c.designed) << c.list << " column " << c.column;
        for (const std::string& text : c.texts)
            EXPECT_GE(width, list.WidthToShow(text)) << c.list << " column " << c.column << ": \"" << text << "\"";
    }
    ASSERT_TRUE(GuiTest::RunUntil([this] {
        auto rows = ControlDriver::Rows(*window, kSubfeedList);
        return rows.size() == 2 && !rows[1][11].empty();
    }));
    for (int id : {kBreakerList, kSubfeedList}) {
        ListView& list = List(id);
        const auto rows = ControlDriver::Rows(*window, id);
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows)
            for (int column = 1; column < list.ColumnCount(); ++column)
                EXPECT_GE(list.GetColumnWidth(column), list.WidthToShow(row[size_t(column)]))
                    << id << " column " << column << ": \"" << row[size_t(column)] << "\"";
    }
}

TEST_F(MonitorDlgTest, AlarmViewsChooseTheImageByteAndTheMenuCheck)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(SilenceUnit());
    ReadingsStore& store = window->Engine().Readings();
    BranchReadings over;
    over.LoadPercent = 50;
    over.Alarms[0].Latched = 1;  // over-current alarm, latched only
    over.Alarms[1].Filtered = 1; // over-current warning, filtered
    store.StoreBreaker(0, 0, over);
    BranchReadings idle;
    idle.LoadPercent = 0.04f;
    store.StoreBreaker(0, 1, idle);
    BranchReadings loaded;
    loaded.LoadPercent = 0.05f;
    store.StoreBreaker(0, 2, loaded);

    struct Case {
        int command;
        int image0;
    } cases[] = {
        {kMenuAlarmsRaw, int(StatusImage::Load)},
        {kMenuAlarmsFiltered, int(StatusImage::Warning)},
        {kMenuAlarmsLatched, int(StatusImage::Alarm)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Command(c.command));
        for (int id : {kMenuAlarmsRaw, kMenuAlarmsFiltered, kMenuAlarmsLatched})
            EXPECT_EQ(DialogDriver::IsChecked(*window, id), id == c.command);
        // The icons follow with the next tick of the icon timer.
        window->DispatchTimer(kIconTimer);
        EXPECT_EQ(List(kBreakerList).RowImage(0), c.image0) << c.command;
        EXPECT_EQ(List(kBreakerList).RowImage(1), int(StatusImage::Idle));
        EXPECT_EQ(List(kBreakerList).RowImage(2), int(StatusImage::Load));
    }
}

TEST_F(MonitorDlgTest, MainFieldColoursFollowTheAlarms)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(SilenceUnit());
    const wxColour red(255, 64, 64), yellow(255, 255, 64);
    PanelReadings r;
    r.PanelFlags[0] = 1;
    r.MainFeed.Alarms[1].Filtered = 1; // phase warning
    r.MainFeed.Alarms[2].Filtered = 1; // neutral
    r.PanelAlarms[1].Filtered = 1;     // under-voltage
    window->Engine().Readings().StorePanel(0, r);
    window->UpdateMainReadings();
    EXPECT_EQ(Background(kPanelName), red);
    EXPECT_EQ(Foreground(kPanelName), *wxWHITE);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Background(kGrid[kIRms][k]), yellow);
        EXPECT_EQ(Background(kGrid[kVll][k]), red);
    }
    EXPECT_EQ(Background(kNeutral), red);
    EXPECT_NE(Background(kGround), red);

    r = PanelReadings();
    r.MainFeed.Alarms[0].Filtered = 1; // phase alarm outranks the warning
    r.MainFeed.Alarms[1].Filtered = 1;
    r.MainFeed.Alarms[3].Filtered = 1; // ground
    window->Engine().Readings().StorePanel(0, r);
    window->UpdateMainReadings();
    EXPECT_EQ(Background(kPanelName), *wxWHITE);
    EXPECT_EQ(Background(kGrid[kIRms][0]), red);
    EXPECT_EQ(Background(kGround), red);
    EXPECT_NE(Background(kNeutral), red);
    EXPECT_NE(Background(kGrid[kVll][0]), red);
}

TEST_F(MonitorDlgTest, ResetEnergyAsksAndTellsAFailure)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    prompts->ExpectMessage("Are you sure you want to reset all kWH metering for this panel?", Answer::No)
        .WithDefaultButton(Prompt::DefaultButton::Second);
    EXPECT_TRUE(Click(kResetKwh));
    EXPECT_EQ(sim.EnergyResets(0), 0);

    prompts->ExpectMessage("Are you sure you want to reset all kWH metering for this panel?", Answer::Yes);
    EXPECT_TRUE(Click(kResetKwh));
    EXPECT_EQ(sim.EnergyResets(0), 1);
    EXPECT_EQ(Link().Timeout(), GzpLink::kDefaultTimeoutMs);

    sim.InjectFaults(147, Refuse(1));
    prompts->ExpectMessage("Are you sure you want to reset all kWH metering for this panel?", Answer::Yes);
    prompts->ExpectMessage("Failed to reset metering on this panel" + kRefused, Answer::Ok, Icon::None,
                           Prompt::Buttons::Ok);
    EXPECT_TRUE(Click(kResetKwh));
    EXPECT_EQ(Link().Timeout(), GzpLink::kDefaultTimeoutMs);
}

TEST_F(MonitorDlgTest, ClearAlarmsAndSetClockTellAFailure)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_TRUE(Click(kTogglePanel));
    EXPECT_TRUE(Command(kMenuAlarmsClearAll));
    EXPECT_EQ(sim.AlarmClears(1), 1);
    sim.InjectFaults(139, Refuse(1));
    prompts->ExpectMessage("Failed to clear alarms on this panel" + kRefused, Answer::Ok, Icon::Error);
    EXPECT_TRUE(Command(kMenuAlarmsClearAll));

    EXPECT_TRUE(Click(kSetClock));
    EXPECT_NEAR(double(sim.ClockSeconds()), double(std::time(nullptr)), 3.0);
    sim.InjectFaults(141, Refuse(1));
    prompts->ExpectMessage("Failed to set the unit clock" + kRefused, Answer::Ok, Icon::Error);
    EXPECT_TRUE(Click(kSetClock));
}

TEST_F(MonitorDlgTest, AutoZeroForTheServiceUser)
{
    ASSERT_NO_FATAL_FAILURE(Connect(true));
    EXPECT_TRUE(DialogDriver::IsShown(*window, kAutoZero));
    EXPECT_TRUE(DialogDriver::IsEnabled(*window, kAutoZero));
    auto* box = window->ItemAs<wxCheckBox>(kAutoZero);
    EXPECT_EQ(box->GetValue(), sim.AutoZero());

    EXPECT_TRUE(Click(kAutoZero));
    EXPECT_TRUE(sim.AutoZero());
    EXPECT_TRUE(window->AutoZeroState());

    sim.InjectFaults(150, Refuse(3));
    prompts->ExpectMessage("Could not update AutoZero control" + kRefused, Answer::Ok, Icon::Error);
    EXPECT_TRUE(Click(kAutoZero));
    EXPECT_TRUE(box->GetValue()) << "the box shows the state last set";
    EXPECT_TRUE(window->AutoZeroState());
}

// A right click on a row opens that row's view and nothing else (no context
// menu, though the window has one); below the last row it does nothing.
TEST_F(MonitorDlgTest, RightClickOpensTheRowsConfigurationView)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const BreakerConfig& b = config.Panels[0].Breakers[2];
    prompts->ExpectDialog("Breaker Alarm Configuration", [&](TemplateDialog& view) {
        EXPECT_EQ(DialogDriver::Text(view, BreakerConfigDlg::kName), b.Name);
        EXPECT_EQ(DialogDriver::Text(view, BreakerConfigDlg::kRating), std::to_string(b.Rating));
        EXPECT_TRUE(DialogDriver::Click(view, kIdOk));
    });
    EXPECT_TRUE(ControlDriver::RightClickRow(*window, kBreakerList, 2));

    EXPECT_TRUE(Click(kToggleList));
    prompts->ExpectDialog("Subfeed Configuration", [&](TemplateDialog& view) {
        EXPECT_EQ(DialogDriver::Text(view, SubfeedConfigDlg::kName), config.Panels[0].Subfeeds[1].Name);
        EXPECT_TRUE(DialogDriver::Click(view, kIdOk));
    });
    EXPECT_TRUE(ControlDriver::RightClickRow(*window, kSubfeedList, 1));
    // Below the last row: nothing opens.
    window->OnRightClickSubfeed(2);
    window->OnRightClickSubfeed(-1);
    EXPECT_TRUE(ControlDriver::RightClickBelowRows(*window, kSubfeedList));
    EXPECT_TRUE(Click(kToggleList));
    EXPECT_TRUE(ControlDriver::RightClickBelowRows(*window, kBreakerList));
    for (const auto& shown : prompts->ShownLog())
        EXPECT_NE(shown.kind, "popup") << "no context menu over a list";
}

TEST_F(MonitorDlgTest, DumpsGoThroughTheFileDialogAndTellFailures)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::string readings = TempPath("readings.csv");
    prompts->ExpectFile("Save As", readings).WithFileDefaults("csv", "");
    EXPECT_TRUE(Click(kDump));
    EXPECT_EQ(ReadFile(readings).rfind("Panel Name, \"" + config.Panels[0].Panel.PanelName + "\"\n\n", 0), 0u);
    std::remove(readings.c_str());

    const std::string dump = TempPath("config.qvdf.txt");
    prompts->ExpectFile("Save As", dump).WithFileDefaults("qvdf.txt", "");
    prompts->ExpectMessage("Successfully dumped configuration to: " + dump, Answer::Ok, Icon::None);
    EXPECT_TRUE(Command(kMenuDumpConfiguration));
    EXPECT_FALSE(ReadFile(dump).empty());
    std::remove(dump.c_str());

    // Cancelled: nothing; not creatable: said so, for each dump.
    prompts->ExpectFile("Save As", std::nullopt);
    EXPECT_TRUE(Command(kMenuDumpReadings));
    const std::string nowhere = "/nonexistent/folder/out.csv";
    for (int command : {kMenuDumpReadings, kMenuDumpConfiguration, kMenuDumpEventLog}) {
        prompts->ExpectFile("Save As", nowhere);
        prompts->ExpectMessagePrefix("Could not create output file: " + nowhere, Answer::Ok, Icon::Error);
        EXPECT_TRUE(Command(command));
    }
    EXPECT_EQ(prompts->Pending(), 0u);
}

// The exit path a termination signal runs: no question, the icon timer
// off, the worker stopped and joined, the port closed.
TEST_F(MonitorDlgTest, ShutDownStopsTheWorkerAndClosesThePortWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    window->ShutDown();
    EXPECT_FALSE(window->TimerRunning(kIconTimer));
    EXPECT_FALSE(Link().IsOpen());
    EXPECT_FALSE(window->Engine().Core().Release()) << "no worker is left to take a start";
    const size_t asked = sim.Log().size();
    GuiTest::RunFor(300);
    EXPECT_EQ(sim.Log().size(), asked);
}

// The worker's route to the window carries the end of the polling; the
// window says why in an error box.
TEST_F(MonitorDlgTest, PollingThatStoppedIsShownWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::string text = "The polling of the unit stopped: the unit's reply was not understood";
    prompts->ExpectMessage(text, Answer::Ok, Icon::Error);
    window->Poster().Post(kPollingStoppedMessage, 0, std::make_unique<std::string>(text));
    EXPECT_TRUE(GuiTest::RunUntil([this] { return prompts->Pending() == 0; }));
}

TEST_F(MonitorDlgTest, IconTimerAndReadingsStopWithTheExit)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::Yes);
    window->PressEscape();
    EXPECT_FALSE(window->TimerRunning(kIconTimer));
    const size_t asked = sim.Log().size();
    GuiTest::RunFor(300);
    EXPECT_EQ(sim.Log().size(), asked);
}

// The unit behind a USB adapter that is unplugged while the window shows
// its readings, and plugged back; or, through the cable switch, the
// adapter left in the PC while the cable is moved. What QvdMonitor's window
// gives LostLineWindowChecks.h.
class MonitorLostLineWindow : public MonitorDlgTest {
protected:
    static constexpr const char* kOtherFamily = "KTPZ";

    explicit MonitorLostLineWindow(bool throughTheCable = false)
        : adapter(throughTheCable ? static_cast<SimUnit&>(cable) : sim, kComPort)
    {
        ktpz.AddEvent(2000, 0, 0);
    }

    void ConnectThroughTheAdapter()
    {
        // The COM setting names the adapter, not the test's environment.
        ::unsetenv("PDU_COM9");
        ASSERT_TRUE(adapter.PlugIn());
        ExpectConnect();
        ASSERT_NO_FATAL_FAILURE(Build());
        ASSERT_TRUE(window->Running());
        ASSERT_TRUE(GuiTest::RunUntil([this] { return !Text(kClock).empty(); }));
    }
    std::string Title() { return window->GetTitle().utf8_string(); }
    bool Shows(LinkStatus::State state)
    {
        return GuiTest::RunUntil([&] { return window->ShownLinkStatus().state == state; });
    }
    std::string LastValue() { return Text(kGrid[kVln][0]); }
    // The worker's readings reach the window again.
    bool ReadingsShownAgain()
    {
        const std::string vln = LastValue();
        return GuiTest::RunUntil([&] { return LastValue() != vln; });
    }
    // The entries of the event logs' stores.
    size_t EventsShown()
    {
        size_t events = 0;
        for (int log = 0; log < EventLogSet::kLogs; ++log)
            events += window->Engine().EventLogs().Log(log).Entries().size();
        return events;
    }
    SimUnit& OtherFamily() { return ktpz; }
    // A dump made now says on a line of its own that its values are old.
    void ExpectMarkedOld(const std::string& why)
    {
        EXPECT_TRUE(
            std::regex_match(DumpFirstLines(3),
                             std::regex(R"(Readings from before \d\d:\d\d:\d\d: )" + why + R"(\n\nPanel Name, .*\n)")));
    }
    void ExpectNotMarkedOld() { EXPECT_EQ(DumpFirstLines(1).rfind("Panel Name, ", 0), 0u); }

    std::string DumpFirstLines(int lines)
    {
        const std::string path = TempPath("stale.csv");
        prompts->ExpectFile("Save As", path).WithFileDefaults("csv", "");
        EXPECT_TRUE(Click(kDump));
        std::istringstream text(ReadFile(path));
        std::remove(path.c_str());
        std::string out, line;
        for (int i = 0; i < lines && std::getline(text, line); ++i)
            out += line + "\n";
        return out;
    }
    // Every readings field, the clock and both lists.
    std::vector<int> ValueIds() const
    {
        std::vector<int> ids = {kGround,   kNeutral, kTotalPower, kTotalVa,     kTotalPf,
                                kPanelKwh, kClock,   kPanelName,  kBreakerList, kSubfeedList};
        for (const auto& column : kGrid)
            ids.insert(ids.end(), std::begin(column), std::end(column));
        return ids;
    }

    // The status images of a list, row by row, as the list shows them.
    std::vector<int> Images(int id)
    {
        std::vector<int> images;
        for (int row = 0; row < List(id).RowCount(); ++row)
            images.push_back(List(id).RowImage(row));
        return images;
    }
    bool ShowStates(int id)
    {
        const auto images = Images(id);
        return !images.empty() && std::find(images.begin(), images.end(), int(StatusImage::Stale)) == images.end();
    }

    // The units the adapter or the cable may reach instead: members, so the
    // window's worker, ended in TearDown, never talks to one that has gone
    // (nor reopens a name whose pty number may be another's by then).
    SimKtpz ktpz;
    SimQvdf other;
    CableSwitch cable{sim};
    UnpluggableUnit adapter;
};

class MonitorLostLineTest : public LostLineWindowChecks<MonitorLostLineWindow> {};

class MonitorCableWindow : public MonitorLostLineWindow {
protected:
    MonitorCableWindow() : MonitorLostLineWindow(true) {}

    // The cable leaves the window's unit for next, which answers once the
    // window has said the line went silent.
    void MoveCable(SimUnit& next)
    {
        cable.MoveTo(next, 600000);
        ShortWaits::Now(Link());
        ASSERT_TRUE(Shows(LinkStatus::State::Silent));
        Link().SetTimeouts(LinkTimeouts());
        cable.SetSilentFor(0);
    }
};

class MonitorCableTest : public LostLineWindowChecks<MonitorCableWindow> {};

TEST_F(MonitorLostLineTest, TheTitleAndGreyValuesSayItUntilTheUnitAnswersAgain)
{
    ExpectTheTitleAndGreyValuesSayItUntilTheUnitAnswersAgain();
}

TEST_F(MonitorLostLineTest, AnotherUnitOnThePortIsSaidAndNothingOfItIsShown)
{
    ExpectAnotherUnitOnThePortSaidAndNothingOfItShown();
}

// A stale value shows no state: while the line is silent or lost every
// status image of both lists, in table and icon view and after the icon
// timer's tick, is the stateless one instead of the load, warning, alarm or
// idle it showed; the next live readings bring the states back.
TEST_F(MonitorLostLineTest, StatusImagesShowNoStateWhileTheReadingsAreStale)
{
    ASSERT_NO_FATAL_FAILURE(ConnectThroughTheAdapter());
    const struct {
        const char* name;
        LinkStatus::State state;
        std::function<void()> lose;
        std::function<void()> restore;
    } cases[] = {
        {"silent", LinkStatus::State::Silent,
         [this] {
             // The unanswered requests wait only briefly.
             ShortWaits::Now(Link());
             sim.SetSilentFor(60000);
         },
         [this] {
             sim.SetSilentFor(0);
             Link().SetTimeouts(LinkTimeouts());
         }},
        {"lost", LinkStatus::State::Lost, [this] { adapter.Unplug(); }, [this] { ASSERT_TRUE(adapter.PlugIn()); }},
    };
    const std::vector<int> breakersStale(3, int(StatusImage::Stale)), subfeedsStale(2, int(StatusImage::Stale));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GuiTest::RunUntil([this] { return ShowStates(kBreakerList) && ShowStates(kSubfeedList); }));
        c.lose();
        ASSERT_TRUE(Shows(c.state));
        EXPECT_EQ(Images(kBreakerList), breakersStale);
        EXPECT_EQ(Images(kSubfeedList), subfeedsStale);
        window->DispatchTimer(kIconTimer);
        EXPECT_EQ(Images(kBreakerList), breakersStale) << "the icon timer keeps them so";
        EXPECT_TRUE(Click(kToggleView));
        EXPECT_FALSE(List(kBreakerList).IsReportMode());
        EXPECT_EQ(Images(kBreakerList), breakersStale) << "icon view";
        EXPECT_EQ(Images(kSubfeedList), subfeedsStale) << "icon view";
        EXPECT_TRUE(Click(kToggleView));
        // Rebuilt for the other panel, the rows show no state either.
        EXPECT_TRUE(Click(kTogglePanel));
        EXPECT_EQ(Images(kBreakerList), breakersStale) << "panel B";
        EXPECT_EQ(Images(kSubfeedList), subfeedsStale) << "panel B";
        EXPECT_TRUE(Click(kTogglePanel));

        c.restore();
        ASSERT_TRUE(Shows(LinkStatus::State::Live));
        EXPECT_TRUE(GuiTest::RunUntil([this] { return ShowStates(kBreakerList) && ShowStates(kSubfeedList); }));
    }
}

// The cable moved while the adapter stays in the PC and its port open: the
// silence is said, and whoever answers after it is checked like a unit on
// a reopened port. The same unit back is live again within a few seconds;
// another unit is said, nothing of it is shown, and it is asked only who it
// is.
TEST_F(MonitorCableTest, ACableMovedIsCheckedLikeAReopenedPort)
{
    ASSERT_NO_FATAL_FAILURE(ConnectThroughTheAdapter());
    const std::string live = Title();

    ASSERT_NO_FATAL_FAILURE(MoveCable(sim));
    ASSERT_TRUE(Shows(LinkStatus::State::Live));
    EXPECT_TRUE(ReadingsShownAgain());
    ExpectMarkedLive(live);

    QvdfConfig otherConfig = config;
    otherConfig.Unit.UnitName = "OTHER UNIT";
    other.LoadConfig(otherConfig);
    ASSERT_NO_FATAL_FAILURE(MoveCable(other));
    const std::string vln = LastValue();
    ASSERT_TRUE(Shows(LinkStatus::State::OtherUnit));
    ASSERT_NO_FATAL_FAILURE(ExpectMarkedStale(live, R"(Another unit on the port \(QVDF\) since \d\d:\d\d:\d\d)"));
    EXPECT_EQ(LastValue(), vln);
    for (int command : cable.CommandsTo(other))
        EXPECT_TRUE(command == 148 || command == 80 || command == 32) << command;

    cable.MoveTo(sim, 0);
    ASSERT_TRUE(Shows(LinkStatus::State::Live));
    EXPECT_EQ(Title(), live);
    EXPECT_TRUE(ReadingsShownAgain());
}

} // namespace
