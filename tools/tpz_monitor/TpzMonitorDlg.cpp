// The window side of TpzMonitor: initialisation, the worker's messages and
// what they show.
#include "TpzMonitorDlg.h"

#include "CommandFlows.h"
#include "CpldOutputs.h"
#include "EventText.h"
#include "FormatStr.h"
#include "LinkTitle.h"
#include "ListView.h"
#include "MonitorFlowUi.h"
#include "MonitorIds.h"
#include "ProgramIcon.h"
#include "Prompt.h"
#include "ReadingsFields.h"
#include "TargetInfo.h"
#include "TpzMonitorDlgTemplate.h"
#include "TpzMonitorForms.h"
#include "UnitAttach.h"
#include "UnitText.h"
#include "UnitTimeText.h"
#include "Version.h"

#include <algorithm>
#include <optional>
#include <wx/checkbox.h>
#include <wx/font.h>

namespace tpz_monitor {

using namespace MonitorIds;

// Members initialise in declaration order. poster_ comes before engine_, whose worker posts
// through it, and ui_ comes before commands_, which takes *ui_. The engine receives this window as
// its PollerSink.
TpzMonitorDlg::TpzMonitorDlg(wxWindow* parent, bool serviceMode, uint16_t epoGuard)
    : TemplateDialog(parent, TpzMonitorDlgTemplate()), serviceMode_(serviceMode), epoGuard_(epoGuard),
      poster_(Poster()), engine_(static_cast<PollerSink&>(*this)), ui_(std::make_unique<MonitorFlowUi>(*this)),
      commands_(std::make_unique<CommandFlows>(engine_, *ui_))
{
    OnClicked(kSetTime, [this] { OnSetTime(); });
    OnClicked(kResetKwh, [this] { OnResetKwh(); });
    OnClicked(kClearLog, [this] { OnClearLog(); });
    OnClicked(kResetAlarms, [this] { OnResetAlarms(); });
    OnClicked(kExit, [this] { OnCancel(); });
    OnClicked(kTriggerEpo, [this] { OnTriggerEpo(); });
    // Each write box captures its own bit by value; for example, kCpldWriteBoxIds[3] calls
    // OnCpldOutput(3).
    for (int bit = 0; bit < 16; ++bit)
        OnClicked(kCpldWriteBoxIds[size_t(bit)], [this, bit] { OnCpldOutput(bit); });
}

TpzMonitorDlg::~TpzMonitorDlg()
{
    // However the window goes, the worker is joined before the link closes.
    ShutDown();
}

// This only asks the engine core to exit, and the window stays open. The destructor always reaches
// it, and a termination signal can reach it first, so it may run twice.
void TpzMonitorDlg::ShutDown() { engine_.Core().Exit(); }

ListView& TpzMonitorDlg::EventList() const { return *ItemAs<ListView>(kEventList); }

bool TpzMonitorDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    EnableAboutItem("&About TpzMonitor...");
    SetIcon(ProgramIcon());
    SetTitle(FormatStr("KTPZ MONITOR TOOL [Version: %s]", kVersionText));
    program_common::TargetInfo& target = program_common::TargetInfo::Current();
    // The schema is set before InitialStatusLine reads the target info.
    target.schema = program_common::TargetInfo::kAssumedSchema;
    SetItemText(kStatusLine, InitialStatusLine(target));

    // The panel starts hidden in every mode; only the toggle shows it.
    cpldPanelShown_ = false;
    ShowCpldPanel(false);

    ListView& list = EventList();
    wxFont font(wxFontInfo(8).FaceName("Tahoma"));
    list.SetFont(font);
    // The timestamp column is as wide as its text in the list's font, at
    // least 105 pixels: the desktop's font may be wider than the units'.
    const int stampWidth = std::max(105, list.GetTextExtent("00-00-00 00:00:00").x + 16);
    list.SetColumns({{"Timestamp", stampWidth}, {"Description", 300}});
    // The write boxes start from the engine's current CPLD output word.
    ShowCpldOutputs(engine_.Cpld().Word());

    // The worker starts before the message is posted. The posted connect message is handled only
    // after initialisation returns, so start-up runs over a window that is already shown.
    engine_.Core().Start();
    PostAppMessage(kConnectMessage);
    return true;
}

void TpzMonitorDlg::OnSysCommand(int command)
{
    // The low four bits of a system command are masked off before it is compared with the About
    // id.
    if ((command & 0xFFF0) == kAboutCommand) {
        window_common::CAboutDlg about(this, AboutDlgForm(), program_common::TargetInfo::Current());
        about.OnPictureClicked([this] { ToggleCpldPanel(); });
        Prompt::RunModal(about);
        return;
    }
    TemplateDialog::OnSysCommand(command);
}

// Called on the worker thread. What was read waits in the engine's
// handoffs: one message in the queue at most tells of it.
void TpzMonitorDlg::OnEvents() { poster_.PostLatest(kMsgEvent); }

// This uses Post rather than PostLatest, so the loaded notice is not merged with another message.
void TpzMonitorDlg::OnEventsLoaded() { poster_.Post(kMsgEventsLoaded); }

// A cycle's readings wait in the engine's handoff: until the window takes
// them, later cycles join them.
void TpzMonitorDlg::OnCycle() { poster_.PostLatest(kMsgCycle); }

void TpzMonitorDlg::OnPollingStopped(const std::string& text)
{
    // The text is copied into a payload owned by the message, so the GUI thread does not depend on
    // the worker's string.
    poster_.Post(kMsgPollingStopped, 0, std::make_unique<std::string>(text));
}

void TpzMonitorDlg::OnLinkStatus(const monitor_common::LinkStatus& status)
{
    poster_.PostLatest(kMsgLink, 0, std::make_unique<monitor_common::LinkStatus>(status));
}

void TpzMonitorDlg::OnAppMessage(const AppMessage& message)
{
    switch (message.Message()) {
    case kConnectMessage:
        RunStartup();
        break;
    case kMsgEvent:
        ShowWaitingEvents();
        break;
    case kMsgEventsLoaded:
        // Entries that were waiting are placed at the top first, and the loaded entries are then
        // appended below them.
        ShowWaitingEvents();
        ShowLoadedEvents();
        break;
    case kMsgCycle:
        // This only marks readings as waiting; cycleShow_ decides when ShowWaitingCycle runs.
        cycleShow_.Waiting();
        break;
    // What the worker read before it told these is shown first.
    case kMsgPollingStopped:
        cycleShow_.ShowNow();
        // A message without a string payload still flushes the readings but shows no box.
        if (const auto* text = message.Payload<std::string>())
            Prompt::Message(*text, Prompt::Buttons::Ok, Prompt::Icon::Error);
        break;
    case kMsgLink:
        cycleShow_.ShowNow();
        if (auto* status = message.Payload<monitor_common::LinkStatus>())
            ShowLinkStatus(*status);
        break;
    default:
        break;
    }
}

void TpzMonitorDlg::OnTimer(int id) { cycleShow_.OnTimer(id); }

void TpzMonitorDlg::ShowWaitingCycle()
{
    // Take empties the handoff. An empty result means an earlier show already took the record.
    if (const std::optional<CycleRecord> record = engine_.Cycles().Take())
        ShowCycle(*record);
}

// Each part of a record is optional, and a missing part leaves its field as it was.
void TpzMonitorDlg::ShowCycle(const CycleRecord& record)
{
    if (record.clock)
        SetItemTextIfChanged(kClockField, *record.clock);
    if (record.readings)
        ShowReadings(*record.readings);
    if (record.kwh)
        SetItemTextIfChanged(kKwhField, FormatKwh(*record.kwh, detailedView_));
    if (record.cpldInputs)
        ShowCpldInputs(*record.cpldInputs);
}

void TpzMonitorDlg::SetItemTextIfChanged(int id, const std::string& text)
{
    // An unchanged value costs no redraw: the fields do not flicker at each poll.
    if (GetItemText(id) != text)
        SetItemText(id, text);
}

void TpzMonitorDlg::SetCheck(int id, bool on)
{
    // A missing control, or a box that already has the value, is left untouched, so unchanged
    // ticks cause no redraw.
    auto* box = ItemAs<wxCheckBox>(id);
    if (box && box->GetValue() != on)
        box->SetValue(on);
}

void TpzMonitorDlg::ShowReadings(const TpzReadings& readings)
{
    // FormatReadings decides which quantities and channels get text for the current view, and each
    // text goes into its field.
    for (const ReadingText& reading : FormatReadings(readings, detailedView_))
        SetItemTextIfChanged(ReadingFieldId(reading.reading, reading.channel), reading.text);
    const auto ticks = LatchedAlarms(readings);
    for (size_t k = 0; k < ticks.size(); ++k)
        SetCheck(kAlarmBoxIds[k], ticks[k]);
}

void TpzMonitorDlg::ShowLinkStatus(const monitor_common::LinkStatus& status)
{
    // The worker tells only after its release, when the title is set.
    linkStatus_ = status;
    linkTitle_.Show(*this, status);
    // Stale values are drawn grey; wxNullColour restores the default text colour, and the
    // background always gets the default.
    const wxColour text = status.Stale() ? window_common::kStaleGrey : wxNullColour;
    for (int id : ValueFieldIds())
        SetItemColours(id, text, wxNullColour);
    for (int id : kAlarmBoxIds)
        SetItemColours(id, text, wxNullColour);
}

void TpzMonitorDlg::ShowWaitingEvents()
{
    if (const std::optional<EventBatch> batch = engine_.Events().Take())
        for (const EventEntry& event : batch->entries)
            ShowEvent(event);
}

void TpzMonitorDlg::ShowEvent(const EventEntry& event)
{
    // The engine's list decides the rows: a new entry is inserted at the top, and the bottom row
    // is dropped only when Add says so.
    const EventLogList::Added added = engine_.EventList().Add(event);
    if (added.insertAtTop)
        InsertEventRow(event, true);
    if (added.dropLastRow)
        EventList().DeleteRow(EventList().RowCount() - 1);
}

void TpzMonitorDlg::ShowLoadedEvents()
{
    // This runs once; after MarkLoaded, a later kMsgEventsLoaded adds nothing.
    if (engine_.EventList().Loaded())
        return;
    ListView& list = EventList();
    // The list is frozen so the whole load is drawn once rather than row by row.
    list.Freeze();
    for (const EventEntry& event : engine_.EventList().Entries())
        InsertEventRow(event, false);
    list.Thaw();
    engine_.EventList().MarkLoaded();
}

void TpzMonitorDlg::InsertEventRow(const EventEntry& event, bool atTop)
{
    ListView& list = EventList();
    // New entries go in at row 0 and loaded entries at the end. Column 0 holds the time and column
    // 1 the event text, converted through wx to UTF-8.
    const int row = list.InsertRow(atTop ? 0 : list.RowCount(), monitor_common::FormatEventTime(int64_t(event.time)));
    list.SetCell(row, 1, UnitText::ToWx(FormatEvent(event)).utf8_string());
}

void TpzMonitorDlg::DeleteAllEventRows()
{
    // The rows and the engine's list are cleared together, so later Add results still match the
    // rows shown.
    EventList().DeleteAllRows();
    engine_.EventList().Clear();
}

void TpzMonitorDlg::ShowCpldInputs(uint16_t word)
{
    SetItemTextIfChanged(kCpldReadGroupId, CpldReadCaption(word));
    // Box i shows bit i of the word, in the order kCpldReadBoxIds lists the boxes by bit.
    const auto bits = CpldBits(word);
    for (size_t i = 0; i < bits.size(); ++i)
        SetCheck(kCpldReadBoxIds[i], bits[i]);
}

void TpzMonitorDlg::ShowCpldOutputs(uint16_t word)
{
    const auto bits = CpldBits(word);
    for (size_t i = 0; i < bits.size(); ++i)
        SetCheck(kCpldWriteBoxIds[i], bits[i]);
    SetItemTextIfChanged(kCpldWriteGroupId, CpldWriteCaption(word));
}

} // namespace tpz_monitor
