// TpzMonitor's window while it watches the simulated KTPZ unit: what the
// worker's messages show, the event list, the CPLD service panel, the unit
// commands and leaving the program.
#include "MonitorDlgFixture.h"

#include "ControlDriver.h"
#include "CpldOutputs.h"
#include "EpoGuard.h"
#include "EventText.h"
#include "LinkFailure.h"
#include "ListView.h"
#include "LostLineWindowChecks.h"
#include "MonitorApp.h"
#include "MonitorIds.h"
#include "ReadingsFields.h"
#include "ScopedWorkArea.h"
#include "SimQvdf.h"
#include "TpzMonitorDlgTemplate.h"
#include "TpzMonitorForms.h"
#include "TpzUser.h"
#include "UnitCommands.h"
#include "UnitTimeText.h"
#include "UnpluggableUnit.h"
#include "WindowCheck.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <wx/checkbox.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

using namespace tpz_monitor;
using namespace monitor_common;
using namespace MonitorIds;
using Prompt::Answer;
using Prompt::Icon;

namespace {

class MonitorWindow : public MonitorDlgFixture {
protected:
    bool IsChecked(int id) { return dialog->ItemAs<wxCheckBox>(id)->GetValue(); }
    bool Shown(int id) { return DialogDriver::IsShown(*dialog, id); }
    int Rows() { return dialog->EventList().RowCount(); }
    std::string Description(int row) { return dialog->EventList().Cell(row, 1); }
    int Sent(int command)
    {
        const auto commands = unit.LoggedCommands();
        return int(std::count(commands.begin(), commands.end(), command));
    }
    // Waits for a readings request made after now to have been shown.
    bool NextReadings()
    {
        const uint32_t served = unit.ReadingsServed();
        return Until([&] { return unit.ReadingsServed() > served + 1; });
    }
    // The unit falls silent, and the worker is in a request that gets no
    // answer: one the unit took after the silence began.
    void SilenceUntilARequestGoesUnanswered()
    {
        unit.SetSilentFor(60000);
        const size_t asked = unit.Log().size();
        ASSERT_TRUE(Until([&] { return unit.Log().size() > asked; }))
            << "no request reached the silent unit in 5 s (it had " << asked << " before)";
    }
};

TEST_F(MonitorWindow, EventsLoadOldestFirstAndLaterOnesGoOnTop)
{
    unit.AddEvent(2000, 0, 0, 1700000000);
    unit.AddEvent(3009, 3, 0, 1700000060);
    unit.AddEvent(3000, 0, 1234, 1700000120);
    StartUnit();
    Attach();
    ASSERT_TRUE(Until([this] { return Rows() == 3; }));
    EXPECT_EQ(Description(0), "Main Over Voltage Alarm (123.4V)");
    EXPECT_EQ(Description(1), "Customer Alarm #3");
    EXPECT_EQ(Description(2), "KTPZ System Startup");
    EXPECT_EQ(dialog->EventList().Cell(2, 0), monitor_common::FormatEventTime(1700000000));

    unit.AddEvent(4000, 7, 8);
    ASSERT_TRUE(Until([this] { return Rows() == 4; }));
    EXPECT_EQ(Description(0), "Unknown (ID=4000, Param1=7, Param2=8)");
}

TEST_F(MonitorWindow, EventListFollowsTheIndexAcrossTheWrapAndAfterAClear)
{
    unit.SetNewestIndex(65533);
    unit.AddEvent(2000, 0, 0); // 65534
    unit.AddEvent(2002, 0, 0); // 65535
    StartUnit();
    Attach();
    ASSERT_TRUE(Until([this] { return Rows() == 2; }));
    unit.AddEvent(2004, 0, 0); // 0
    unit.AddEvent(2006, 0, 0); // 1
    ASSERT_TRUE(Until([this] { return Rows() == 4; }));
    EXPECT_EQ(Description(0), "User-Initiated Reboot");
    EXPECT_EQ(Description(1), "KTPZ System Meter Flush");
    EXPECT_EQ(Description(2), "KTPZ Power Loss");

    prompts->ExpectMessage(kAskClearEventLog, Answer::Yes);
    dialog->OnClearLog();
    EXPECT_EQ(Rows(), 0);
    unit.AddEvent(6001, 0, 0);
    ASSERT_TRUE(Until([this] { return Rows() == 1; }));
    EXPECT_EQ(Description(0), "Panel Metering Reset");
}

TEST_F(MonitorWindow, AlarmBoxesShowTheLatchedFlagAndIgnoreClicks)
{
    unit.SetAlarmFlags(0, 0x4);  // latched
    unit.SetAlarmFlags(1, 0x3);  // raw and filtered only
    unit.SetAlarmFlags(14, 0x7); // a customer alarm
    StartUnit();
    Attach();
    ASSERT_TRUE(Until([this] { return IsChecked(1043); }));
    EXPECT_FALSE(IsChecked(1057));
    EXPECT_TRUE(IsChecked(1091));

    EXPECT_TRUE(DialogDriver::Click(*dialog, 1043));
    EXPECT_TRUE(DialogDriver::Click(*dialog, 1057));
    EXPECT_TRUE(IsChecked(1043));
    EXPECT_FALSE(IsChecked(1057));

    unit.SetAlarmFlags(0, 0x1);
    ASSERT_TRUE(Until([this] { return !IsChecked(1043); }));
}

TEST_F(MonitorWindow, ReadingsFollowTheView)
{
    StartUnit();
    Attach(true);
    ASSERT_TRUE(NextReadings());
    ASSERT_TRUE(Until([this] { return Text(1001).find(" V") != std::string::npos; }));
    // Normal view: whole volts; the detail fields are written but hidden.
    EXPECT_EQ(Text(1001).find('.'), std::string::npos) << Text(1001);
    EXPECT_FALSE(Text(1040).empty());
    EXPECT_FALSE(Shown(1040));
    dialog->ToggleCpldPanel();
    ASSERT_TRUE(Until([this] { return Text(1001).find('.') != std::string::npos; })) << Text(1001);
    EXPECT_TRUE(Until([this] { return Text(1047).find('.') != std::string::npos; })) << Text(1047);
    EXPECT_TRUE(Shown(1040));
}

TEST_F(MonitorWindow, CpldInputBitsAreShownOneByOne)
{
    StartUnit();
    Attach(true);
    for (int bit = 0; bit < 16; ++bit) {
        const uint16_t word = uint16_t(1u << bit);
        unit.SetCpldInputs(word);
        ASSERT_TRUE(Until([&] { return Text(kCpldReadGroupId) == CpldReadCaption(word); })) << bit;
        for (int other = 0; other < 16; ++other)
            EXPECT_EQ(IsChecked(kCpldReadBoxIds[size_t(other)]), other == bit) << bit << " " << other;
    }
    unit.SetCpldInputs(0x1001);
    ASSERT_TRUE(Until([this] { return Text(kCpldReadGroupId) == "CPLD Read (0x1001)"; }));
    EXPECT_TRUE(IsChecked(1044));
    EXPECT_TRUE(IsChecked(1078));
    // A click on an input box does not change what the unit reports.
    DialogDriver::Click(*dialog, 1056);
    EXPECT_FALSE(IsChecked(1056));
}

TEST_F(MonitorWindow, EachCpldOutputBitIsWrittenAsTheWholeWord)
{
    StartUnit();
    Attach(true);
    dialog->ToggleCpldPanel();
    EXPECT_EQ(Text(kCpldWriteGroupId), "CPLD Write (0x0000)");
    uint16_t expected = 0;
    for (int bit = 0; bit < 16; ++bit) {
        expected = uint16_t(expected | (1u << bit));
        ASSERT_TRUE(DialogDriver::Click(*dialog, kCpldWriteBoxIds[size_t(bit)]));
        EXPECT_EQ(unit.CpldOutputs(), expected) << bit;
        EXPECT_EQ(Text(kCpldWriteGroupId), CpldWriteCaption(expected));
    }
    for (int bit = 0; bit < 16; ++bit) {
        expected = uint16_t(expected & ~(1u << bit));
        ASSERT_TRUE(DialogDriver::Click(*dialog, kCpldWriteBoxIds[size_t(bit)]));
        EXPECT_EQ(unit.CpldOutputs(), expected) << bit;
        EXPECT_FALSE(IsChecked(kCpldWriteBoxIds[size_t(bit)]));
    }
    EXPECT_EQ(unit.CpldOutputWrites(), 32);

    DialogDriver::Click(*dialog, 1083);
    DialogDriver::Click(*dialog, 1093);
    EXPECT_EQ(unit.CpldOutputs(), 0x0021);
    EXPECT_EQ(Text(kCpldWriteGroupId), "CPLD Write (0x0021)");
}

TEST_F(MonitorWindow, FailedCpldWriteIsToldAndTheBoxesShowTheUnitsWord)
{
    StartUnit();
    Attach(true);
    dialog->ToggleCpldPanel();
    DialogDriver::Click(*dialog, 1083);
    // Unheard, so the unit keeps its word.
    unit.InjectFaults(TpzUser::kWriteCpldRegister, {.noAnswer = 1});
    prompts->ExpectMessage(std::string(kMsgCpldWriteFailed) + "\n\n" + LinkFailureText(LinkFailure::Unconfirmed),
                           Answer::Ok, Icon::None);
    DialogDriver::Click(*dialog, 1096);
    EXPECT_FALSE(IsChecked(1096));
    EXPECT_TRUE(IsChecked(1083));
    EXPECT_EQ(unit.CpldOutputs(), 0x0001);
    EXPECT_EQ(Text(kCpldWriteGroupId), "CPLD Write (0x0001)");
}

// The EPO button stays disabled, as nothing enables it; enabled by hand, a
// click writes the window's guard to register 1, and a write the unit does
// not take is told with why.
TEST_F(MonitorWindow, TriggerEpoWritesTheGuardOfTheSetting)
{
    constexpr uint16_t kGuard = 0x1234;
    unit.SetEpoGuard(kGuard);
    StartUnit();
    Attach(true, kGuard);
    dialog->ToggleCpldPanel();
    EXPECT_TRUE(Shown(kTriggerEpo));
    EXPECT_FALSE(DialogDriver::IsEnabled(*dialog, kTriggerEpo));
    EXPECT_FALSE(DialogDriver::Click(*dialog, kTriggerEpo));

    dialog->Item(kTriggerEpo)->Enable();
    ASSERT_TRUE(DialogDriver::Click(*dialog, kTriggerEpo));
    EXPECT_EQ(unit.EpoCount(), 1);
    EXPECT_EQ(unit.CpldOutputWrites(), 0);

    unit.SetEpoGuard(TpzUser::kEpoGuard);
    prompts->ExpectMessage(std::string(kMsgTriggerEpoFailed) + "\n\nThe unit refused the request.", Answer::Ok,
                           Icon::None);
    ASSERT_TRUE(DialogDriver::Click(*dialog, kTriggerEpo));
    EXPECT_EQ(unit.EpoCount(), 1);
}

// The guard comes from the user's settings, decimal or after 0x; a value
// that is no 16-bit number is named on standard error with its file, and
// the units' own guard is used.
TEST(MonitorEpoGuard, TheSettingOrTheDefault)
{
    struct Case {
        const char* value; // nullptr: the setting is missing
        uint16_t guard;
        bool told;
    };
    const Case cases[] = {
        {nullptr, TpzUser::kEpoGuard, false},
        {"0x1234", 0x1234, false},
        {"0XbeeF", 0xBEEF, false},
        {"4660", 4660, false},
        {"0", 0, false},
        {"65535", 0xFFFF, false},
        {"65536", TpzUser::kEpoGuard, true},
        {"0x10000", TpzUser::kEpoGuard, true},
        {"0x", TpzUser::kEpoGuard, true},
        {"-1", TpzUser::kEpoGuard, true},
        {"12ab", TpzUser::kEpoGuard, true},
        {"0x12 34", TpzUser::kEpoGuard, true},
        {"", TpzUser::kEpoGuard, true},
    };
    const std::string path = ::testing::TempDir() + "tpz_monitor_epo.conf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        std::remove(path.c_str());
        SettingsStore settings(path);
        if (c.value) {
            ASSERT_TRUE(settings.Set(kEpoGuardSetting, c.value));
        }
        std::ostringstream errors;
        EXPECT_EQ(MonitorApp::EpoGuard(settings, errors), c.guard);
        if (c.told) {
            EXPECT_EQ(errors.str(),
                      "TpzMonitor: the setting TpzMonitor.EpoGuard in " + path + " (\"" + c.value
                          + "\") is not a number from 0 to 65535 (decimal, or hexadecimal after "
                            "0x); the default 0xE90C is used.\n");
        } else {
            EXPECT_EQ(errors.str(), "");
        }
    }
    std::remove(path.c_str());
}

// The service panel through the About box's picture: only in service mode;
// the window grows by the strip, the bottom row moves down with the bottom
// edge and the detail fields appear; the next click undoes it all.
struct Mode {
    const char* name;
    bool service;
};

void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

class ServicePanelTest : public MonitorWindow, public ::testing::WithParamInterface<Mode> {
protected:
    void ClickPicture()
    {
        prompts->ExpectDialog("About TpzMonitor", [](TemplateDialog& about) {
            EXPECT_TRUE(ControlDriver::ClickStatic(about, kAboutItems.picture));
            about.EndDialog(wxID_OK);
        });
        dialog->PressHelp();
    }
};

TEST_P(ServicePanelTest, PictureClickSwitchesThePanel)
{
    const bool service = GetParam().service;
    StartUnit();
    Attach(service);
    const wxSize small = dialog->GetClientSize();
    const int exitY = dialog->Item(kExit)->GetPosition().y;
    const int statusY = dialog->Item(kStatusLine)->GetPosition().y;
    EXPECT_FALSE(Shown(kCpldReadGroupId));
    EXPECT_FALSE(Shown(1102));
    EXPECT_TRUE(Shown(kStatusLine));

    ClickPicture();
    const int strip = service ? dialog->Units().Y(kCpldStripUnits) : 0;
    EXPECT_EQ(dialog->CpldPanelShown(), service);
    EXPECT_EQ(dialog->DetailedView(), service);
    // The controls' area grows by the strip; on a screen too low for it the
    // window is capped to the work area and scrolls.
    EXPECT_EQ(dialog->AreaSize().y, small.y + strip);
    EXPECT_EQ(dialog->AreaSize().x, small.x);
    EXPECT_EQ(WindowCheck::WorkAreaFit(*dialog), std::vector<std::string>());
    const wxPoint scrolled = dialog->ScrollPosition();
    EXPECT_EQ(dialog->Item(kExit)->GetPosition().y + scrolled.y, exitY + strip);
    EXPECT_EQ(dialog->Item(kStatusLine)->GetPosition().y + scrolled.y, statusY + strip);
    for (int id : {kCpldReadGroupId, kCpldWriteGroupId, kEpoGroup, kTriggerEpo, 1044, 1082, 1083, 1111, 1040, 1102})
        EXPECT_EQ(Shown(id), service) << id;
    EXPECT_TRUE(Shown(kStatusLine));
    EXPECT_FALSE(DialogDriver::IsEnabled(*dialog, kTriggerEpo));

    ClickPicture();
    EXPECT_FALSE(dialog->CpldPanelShown());
    EXPECT_FALSE(dialog->DetailedView());
    EXPECT_EQ(dialog->GetClientSize(), small);
    EXPECT_FALSE(dialog->Scrolls());
    EXPECT_EQ(dialog->Item(kExit)->GetPosition().y, exitY);
    for (int id : {kCpldReadGroupId, kCpldWriteGroupId, 1044, 1083, 1040, 1102})
        EXPECT_FALSE(Shown(id)) << id;
}

// A double click on the picture is a click and a double click, each
// switching the panel: the panel ends as it was, shown or not.
TEST_P(ServicePanelTest, PictureDoubleClickLeavesThePanelAsItWas)
{
    const bool service = GetParam().service;
    StartUnit();
    Attach(service);
    const wxSize small = dialog->GetClientSize();
    for (bool shownBefore : {false, service}) {
        if (shownBefore != dialog->CpldPanelShown())
            ClickPicture();
        prompts->ExpectDialog("About TpzMonitor", [](TemplateDialog& about) {
            EXPECT_TRUE(ControlDriver::DoubleClickStatic(about, kAboutItems.picture));
            about.EndDialog(wxID_OK);
        });
        dialog->PressHelp();
        EXPECT_EQ(dialog->CpldPanelShown(), shownBefore);
        EXPECT_EQ(dialog->DetailedView(), shownBefore);
        EXPECT_EQ(Shown(kCpldReadGroupId), shownBefore);
    }
    if (dialog->CpldPanelShown())
        ClickPicture();
    EXPECT_EQ(dialog->GetClientSize(), small);
}

INSTANTIATE_TEST_SUITE_P(Modes, ServicePanelTest,
                         ::testing::Values(Mode{"NormalMode", false}, Mode{"ServiceMode", true}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

// The window fits the work area in both views: on a screen too low for the
// service panel it is capped and scrolls, the panel is in view when it
// appears, nothing overlaps and every control can be brought into view.
TEST_F(MonitorWindow, FitsTheWorkAreaWithEveryControlReachable)
{
    StartUnit();
    Attach(true);
    const DialogTemplate& tmpl = TpzMonitorDlgTemplate();
    const DialogUnits& units = dialog->Units();
    const wxSize normal(units.X(tmpl.cx), units.Y(tmpl.cy - kCpldStripUnits));
    std::vector<int> reachable = {1001, kEventList, kSetTime, kResetKwh, kStatusLine, kResetAlarms, kClearLog, kExit};
    for (bool panel : {false, true}) {
        SCOPED_TRACE(panel ? "service panel shown" : "normal view");
        if (panel) {
            dialog->ToggleCpldPanel();
            EXPECT_TRUE(WindowCheck::InView(*dialog, kCpldReadGroupId));
            EXPECT_TRUE(WindowCheck::InView(*dialog, kCpldWriteGroupId));
            EXPECT_TRUE(WindowCheck::InView(*dialog, kEpoGroup));
            reachable.insert(reachable.end(), kCpldReadBoxIds.begin(), kCpldReadBoxIds.end());
            reachable.insert(reachable.end(), kCpldWriteBoxIds.begin(), kCpldWriteBoxIds.end());
            reachable.push_back(kTriggerEpo);
        }
        EXPECT_EQ(dialog->AreaSize(), wxSize(normal.x, normal.y + (panel ? units.Y(kCpldStripUnits) : 0)));
        EXPECT_EQ(WindowCheck::WorkAreaFit(*dialog), std::vector<std::string>());
        EXPECT_EQ(WindowCheck::OverlappingControls(*dialog), std::vector<std::string>());
        EXPECT_EQ(WindowCheck::ClippedControls(*dialog), std::vector<std::string>());
        for (int id : reachable) {
            EXPECT_TRUE(dialog->ScrollIntoView(id));
            EXPECT_TRUE(WindowCheck::InView(*dialog, id)) << id;
        }
        dialog->ScrollIntoView(1001);
        EXPECT_TRUE(dialog->GotoControl(kExit));
        EXPECT_TRUE(WindowCheck::InView(*dialog, kExit)) << "focus brings the control into view";
    }
}

// One wheel notch moves one thing. With the service panel the window is
// taller than a 1280x1024 or 1024x768 screen and scrolls: a notch over the
// event list scrolls the list alone (the toolkit's own list takes it),
// anywhere else the window alone; where the window fits, only the list
// moves.
TEST_F(MonitorWindow, AWheelNotchScrollsTheEventListOrTheWindowNotBoth)
{
    const struct {
        const char* name;
        wxSize screen;
        int over;
        bool besideIt; // the pointer on the window's face just left of it
        bool windowScrolls, listScrolls;
    } cases[] = {
        {"1024x768, over the event list", wxSize(1024, 768), kEventList, false, false, true},
        {"1024x768, over a reading", wxSize(1024, 768), 1001, false, true, false},
        {"1024x768, over a button", wxSize(1024, 768), kResetKwh, false, true, false},
        {"1024x768, over a CPLD box", wxSize(1024, 768), kCpldWriteBoxIds.back(), false, true, false},
        {"1024x768, beside the event list", wxSize(1024, 768), kEventList, true, true, false},
        {"1280x1024, over the event list", wxSize(1280, 1024), kEventList, false, false, true},
        {"1280x1024, over a CPLD box", wxSize(1280, 1024), kCpldWriteBoxIds.back(), false, true, false},
        {"1280x1024, beside the event list", wxSize(1280, 1024), kEventList, true, true, false},
        {"a screen the window fits, over the event list", wxSize(2400, 1800), kEventList, false, false, true},
        {"a screen the window fits, beside the event list", wxSize(2400, 1800), kEventList, true, false, false},
    };
    // More entries than the list shows, so that it scrolls.
    for (int i = 0; i < 60; ++i)
        unit.AddEvent(2000, 0, 0, 1700000000 + i);
    StartUnit();
    std::optional<ScopedWorkArea> screen;
    wxSize built;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.screen != built) {
            if (dialog)
                CloseWindow();
            screen.reset();
            screen.emplace(c.screen);
            built = c.screen;
            Attach(true);
            dialog->Show();
            dialog->ToggleCpldPanel();
            ASSERT_TRUE(GuiTest::WaitShown(dialog->HostWindow()));
            ASSERT_TRUE(Until([this] { return Rows() == 60; }));
            ASSERT_EQ(dialog->Scrolls(), c.screen.y <= 1024) << "the window scrolls only on the low screens";
        }
        ListView& list = dialog->EventList();
        list.EnsureVisible(0);
        // The window from its top (its bar dragged there), so that it can
        // scroll down, and the least further that shows the control.
        for (wxWindow* child : dialog->ControlParent().GetChildren())
            if (auto* bar = dynamic_cast<wxScrollBar*>(child); bar && bar->IsShown() && bar->IsVertical()) {
                wxScrollEvent drag(wxEVT_SCROLL_THUMBTRACK, bar->GetId(), 0, wxVERTICAL);
                drag.SetEventObject(bar);
                bar->GetEventHandler()->ProcessEvent(drag);
            }
        ASSERT_EQ(dialog->ScrollPosition(), wxPoint(0, 0));
        ASSERT_TRUE(dialog->ScrollIntoView(c.over));
        GuiTest::Settle();
        const wxPoint window = dialog->ScrollPosition();
        const int rows = list.GetScrollPos(wxVERTICAL);

        const wxRect rect = dialog->Item(c.over)->GetRect();
        ASSERT_TRUE(c.besideIt ? ControlDriver::WheelNotchAt(*dialog, wxPoint(rect.x - 4, rect.y + 80), true)
                               : ControlDriver::WheelNotch(*dialog, c.over, true));
        GuiTest::Settle();

        EXPECT_EQ(dialog->ScrollPosition() != window, c.windowScrolls)
            << "window at " << dialog->ScrollPosition().y << ", was " << window.y;
        EXPECT_EQ(list.GetScrollPos(wxVERTICAL) != rows, c.listScrolls)
            << "list at " << list.GetScrollPos(wxVERTICAL) << ", was " << rows;
    }
}

// The readings are display fields: they take no focus (so no caret), not
// even on a click. The window shown after the connect dialog has the focus
// on the first control of its tab order that takes input, Reset kWh.
TEST_F(MonitorWindow, ReadingsTakeNoFocusAndTheFirstButtonHasIt)
{
    StartUnit();
    Attach();
    dialog->Show();
    ASSERT_TRUE(NextReadings());
    EXPECT_EQ(WindowCheck::FocusedControl(*dialog), kResetKwh);
    int fields = 0;
    for (const ControlTemplate& c : TpzMonitorDlgTemplate().controls) {
        if (c.kind != ControlKind::Edit)
            continue;
        ++fields;
        wxWindow* field = dialog->Item(c.id);
        EXPECT_FALSE(field->AcceptsFocus()) << c.id;
        EXPECT_FALSE(field->AcceptsFocusFromKeyboard()) << c.id;
        EXPECT_FALSE(dialog->ItemAs<wxTextCtrl>(c.id)->IsEditable()) << c.id;
    }
    EXPECT_GT(fields, 0);
    dialog->Hide();
}

// The three commands behind a question: No sends nothing, a unit that
// refuses gets the failure told with its reason, and the time-out is back at
// 250 ms.
struct Command {
    const char* name;
    void (TpzMonitorDlg::*handler)();
    const char* question;
    int command;
    int refusals; // enough to make it fail
    const char* failure;
};

void PrintTo(const Command& c, std::ostream* out) { *out << c.name; }

class CommandTest : public MonitorWindow, public ::testing::WithParamInterface<Command> {};

TEST_P(CommandTest, AskedFirstAndFailureTold)
{
    const Command& c = GetParam();
    StartUnit();
    Attach();
    prompts->ExpectMessage(c.question, Answer::No, Icon::None, Prompt::Buttons::YesNo)
        .WithDefaultButton(Prompt::DefaultButton::Second);
    (dialog.get()->*c.handler)();
    EXPECT_EQ(Sent(c.command), 0);

    unit.InjectFaults(c.command, {.refuse = c.refusals});
    prompts->ExpectMessage(c.question, Answer::Yes);
    prompts->ExpectMessage(std::string(c.failure) + "\n\nThe unit refused the request.", Answer::Ok, Icon::None);
    (dialog.get()->*c.handler)();
    EXPECT_EQ(Sent(c.command), c.refusals);
    EXPECT_EQ(dialog->Engine().Core().Link().Timeout(), 250);

    prompts->ExpectMessage(c.question, Answer::Yes);
    (dialog.get()->*c.handler)();
    EXPECT_EQ(Sent(c.command), c.refusals + 1);
    EXPECT_EQ(dialog->Engine().Core().Link().Timeout(), 250);
}

const Command kCommands[] = {
    {"ResetKwh", &TpzMonitorDlg::OnResetKwh, kAskResetEnergy, TpzUser::kResetEnergy, 1, kMsgResetEnergyFailed},
    {"ClearLog", &TpzMonitorDlg::OnClearLog, kAskClearEventLog, TpzUser::kClearEventLog, 3, kMsgClearEventLogFailed},
    {"ResetAlarms", &TpzMonitorDlg::OnResetAlarms, kAskResetAlarms, TpzUser::kClearAlarms, 1, kMsgResetAlarmsFailed},
};
INSTANTIATE_TEST_SUITE_P(Buttons, CommandTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

TEST_F(MonitorWindow, ClearLogAnsweredAtTheThirdTryEmptiesTheList)
{
    unit.AddEvent(2000, 0, 0);
    StartUnit();
    Attach();
    ASSERT_TRUE(Until([this] { return Rows() == 1; }));
    unit.InjectFaults(TpzUser::kClearEventLog, {.refuse = 2});
    prompts->ExpectMessage(kAskClearEventLog, Answer::Yes);
    DialogDriver::Click(*dialog, kClearLog);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Sent(TpzUser::kClearEventLog), 3);
}

TEST_F(MonitorWindow, SetTimeSetsTheUnitClockAndTellsAFailure)
{
    StartUnit();
    Attach();
    unit.SetUnitClock(1000);
    DialogDriver::Click(*dialog, kSetTime);
    EXPECT_NEAR(double(unit.UnitClock()), double(std::time(nullptr)), 5.0);

    unit.SetUnitClock(1000);
    unit.InjectFaults(TpzUser::kSetClock, {.noAnswer = 1});
    prompts->ExpectMessage(std::string(kMsgSetClockFailed) + "\n\n" + LinkFailureText(LinkFailure::Unconfirmed),
                           Answer::Ok, Icon::None);
    DialogDriver::Click(*dialog, kSetTime);
    EXPECT_LT(unit.UnitClock(), 2000u);
}

TEST_F(MonitorWindow, ExitAnsweredNoKeepsPollingAndYesStopsThenCloses)
{
    StartUnit();
    Attach();
    prompts->ExpectMessage(kAskExit, Answer::No, Icon::None, Prompt::Buttons::YesNo)
        .WithDefaultButton(Prompt::DefaultButton::First);
    DialogDriver::Click(*dialog, kExit);
    EXPECT_FALSE(dialog->Ended());
    EXPECT_TRUE(NextReadings());

    prompts->ExpectMessage(kAskExit, Answer::Yes);
    dialog->PressEscape();
    EXPECT_TRUE(dialog->Ended());
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_FALSE(dialog->Engine().Core().Link().IsOpen());
    const uint32_t served = unit.ReadingsServed();
    GuiTest::RunFor(100);
    EXPECT_EQ(unit.ReadingsServed(), served);
}

// The exit path a termination signal runs, against a unit that has gone
// silent: no question, the worker stopped and joined, the port closed.
TEST_F(MonitorWindow, ShutDownStopsTheWorkerAndClosesThePortWithoutAsking)
{
    StartUnit();
    Attach();
    ASSERT_TRUE(NextReadings());
    ASSERT_NO_FATAL_FAILURE(SilenceUntilARequestGoesUnanswered());
    dialog->ShutDown();
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_FALSE(dialog->Engine().Core().Link().IsOpen());
    EXPECT_FALSE(dialog->Ended());
}

// The worker's route to the window carries the end of the polling; the
// window says why in an error box.
TEST_F(MonitorWindow, PollingThatStoppedIsShownWithItsReason)
{
    StartUnit();
    Attach();
    const std::string text = "The polling of the unit stopped: the unit's reply was not understood";
    prompts->ExpectMessage(text, Answer::Ok, Icon::Error);
    dialog->Poster().Post(TpzMonitorDlg::kMsgPollingStopped, 0, std::make_unique<std::string>(text));
    EXPECT_TRUE(Until([this] { return prompts->Pending() == 0; }));
}

TEST_F(MonitorWindow, SilentUnitDoesNotHoldTheExit)
{
    StartUnit();
    Attach();
    ASSERT_TRUE(NextReadings());
    ASSERT_NO_FATAL_FAILURE(SilenceUntilARequestGoesUnanswered());
    prompts->ExpectMessage(kAskExit, Answer::Yes);
    const auto start = std::chrono::steady_clock::now();
    DialogDriver::Click(*dialog, kExit);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(dialog->Ended());
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_LT(took, std::chrono::seconds(1));
}

TEST_F(MonitorWindow, ResultsPostedAfterTheWindowIsGoneAreDropped)
{
    StartUnit();
    Attach();
    ASSERT_TRUE(NextReadings());
    // Messages still queued go with the window; nothing is shown or leaked
    // (the sanitizer build checks the frees).
    dialog.reset();
    GuiTest::RunFor(100);
}

// The unit behind a USB adapter that is unplugged while the window shows
// its readings, and plugged back. What TpzMonitor's window gives
// LostLineWindowChecks.h.
class MonitorLostLineWindow : public MonitorWindow {
protected:
    static constexpr const char* kOtherFamily = "QVDF";

    MonitorLostLineWindow() { qvdf.AddEvent(0, 2000, 0, 0); }

    void ConnectThroughTheAdapter()
    {
        // The COM setting names the adapter, not the test's environment.
        ::unsetenv("PDU_COM6");
        ASSERT_TRUE(adapter.PlugIn());
        Attach();
        ASSERT_TRUE(NextReadings());
    }
    std::string Title() { return dialog->GetTitle().utf8_string(); }
    bool Shows(LinkStatus::State state)
    {
        return Until([&] { return dialog->ShownLinkStatus().state == state; });
    }
    wxColour Foreground(int id) { return dialog->Item(id)->GetForegroundColour(); }
    // The values the unit sent, and the alarm boxes.
    std::vector<int> ValueIds() const
    {
        std::vector<int> ids = ValueFieldIds();
        ids.insert(ids.end(), kAlarmBoxIds.begin(), kAlarmBoxIds.end());
        return ids;
    }
    std::string LastValue() { return Text(kKwhField); }
    bool ReadingsShownAgain() { return NextReadings(); }
    size_t EventsShown() { return size_t(Rows()); }
    SimUnit& OtherFamily() { return qvdf; }
    // The window has no other marks: no dump.
    void ExpectMarkedOld(const std::string&) {}
    void ExpectNotMarkedOld() {}

    UnpluggableUnit adapter{unit, kComPort};
    // The unit the adapter may be plugged into instead. A member, so the
    // window's worker, ended in TearDown, never reopens the adapter's name
    // after the pty behind it has gone and its number may be another's.
    SimQvdf qvdf;
};

class MonitorLostLine : public LostLineWindowChecks<MonitorLostLineWindow> {};

TEST_F(MonitorLostLine, TheTitleAndGreyValuesSayItUntilTheUnitAnswersAgain)
{
    ExpectTheTitleAndGreyValuesSayItUntilTheUnitAnswersAgain();
}

TEST_F(MonitorLostLine, AnotherUnitOnThePortIsSaidAndNothingOfItIsShown)
{
    ExpectAnotherUnitOnThePortSaidAndNothingOfItShown();
}

} // namespace
