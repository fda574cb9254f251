#include "MonitorDlg.h"

#include "BreakerConfigDlg.h"
#include "BusyCursor.h"
#include "CAboutDlg.h"
#include "ColumnFit.h"
#include "ConfigNames.h"
#include "ConnectDlg.h"
#include "DesktopStyle.h"
#include "EventLogDlg.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "ListView.h"
#include "MonitorCommands.h"
#include "MonitorDlgTemplate.h"
#include "MonitorIds.h"
#include "MonitorPictures.h"
#include "Prompt.h"
#include "QvdUser.h"
#include "ReadingsDump.h"
#include "SubfeedConfigDlg.h"
#include "TargetInfo.h"
#include "UnitCell.h"
#include "UnitText.h"
#include "Version.h"

#include <algorithm>
#include <ctime>
#include <wx/checkbox.h>

using namespace MonitorIds;

namespace {

constexpr uint8_t kUnitAddress = 0;
constexpr uint16_t kRequiredSchema = 5;
constexpr int kSchemaFailuresBeforeGiveUp = 10;
constexpr int kSchemaPauseMs = 100;
constexpr int kConfigRetries = 10;
constexpr int kIdentifyTries = 10;
constexpr int kIdleImage = int(StatusImage::Idle);
// Room beside the name for the status image, in the two list modes.
constexpr int kIconModeExtra = 48;
constexpr int kTableModeExtra = 32;
// The least height of the whole window, frame and menu bar included.
constexpr int kMinWindowHeight = 500;

const wxColour kRed(255, 64, 64);
const wxColour kYellow(255, 255, 64);
const wxColour kStaleGrey(128, 128, 128);

const std::vector<ListColumn>& BreakerColumns()
{
    const ListAlign r = ListAlign::Right;
    static const std::vector<ListColumn> columns{{"Breaker", 120, r}, {"Type/Rating", 90, r}, {"Load", 60, r},
                                                 {"I1", 60, r},       {"I2", 60, r},          {"I3", 60, r},
                                                 {"Power", 70, r},    {"VA", 70, r},          {"PF", 60, r},
                                                 {"kWH", 70, r}};
    return columns;
}

const std::vector<ListColumn>& SubfeedColumns()
{
    const ListAlign r = ListAlign::Right;
    static const std::vector<ListColumn> columns{
        {"Subfeed", 120, r}, {"Rating", 60, r}, {"Load", 60, r},  {"Ix", 60, r}, {"Iy", 60, r}, {"Iz", 60, r},
        {"In", 60, r},       {"Ig", 60, r},     {"Power", 70, r}, {"VA", 70, r}, {"PF", 60, r}, {"kWH", 70, r}};
    return columns;
}

// The readings of just the CTs a record names; the rest stay zero.
template <size_t N> ReadingsStore::CtTable CtsOf(const ReadingsStore& store, const std::array<uint16_t, N>& cts)
{
    ReadingsStore::CtTable table{};
    for (uint16_t ct : cts)
        if (ct < table.size())
            table[ct] = store.Ct(ct);
    return table;
}

// Only what changed is handed to the list: each change repaints the row.
void SetCellIfChanged(ListView& list, int row, int column, const std::string& text)
{
    if (list.Cell(row, column) != text)
        list.SetCell(row, column, text);
}

void SetImageIfChanged(ListView& list, int row, int image)
{
    if (list.RowImage(row) != image)
        list.SetRowImage(row, image);
}

long PackRow(int panel, int index) { return long(panel) << 8 | long(index & 0xFF); }

} // namespace

MonitorDlg::MonitorDlg(GzpLink& link, bool serviceUser, QvdPoller::Options options)
    : TemplateFrame(MonitorTemplate(), MonitorMenu()),
      link_(link),
      serviceUser_(serviceUser),
      options_(options),
      poster_(Poster()),
      firmwareText_(FormatStr("QVDF Firmware Version: %s", TargetInfo::Current().firmwareVersion))
{
    SetIcon(ProgramIcon());
    // No default button: Enter asks to exit, as Esc and the close box do.
    SetEnterReachesOk(true);
    Breakers().SetImages(BreakerImages());
    Subfeeds().SetImages(SubfeedImages());
    Breakers().SetColumns(BreakerColumns());
    Subfeeds().SetColumns(SubfeedColumns());
    // The widths above were chosen for another font: no column cuts a text
    // of its own.
    FitColumnsToSamples(Breakers(), BreakerColumnSamples());
    FitColumnsToSamples(Subfeeds(), SubfeedColumnSamples());

    OnClicked(kTogglePanel, [this] { TogglePanel(); });
    OnClicked(kPanelName, [this] { TogglePanel(); });
    OnDoubleClicked(kPanelName, [this] { TogglePanel(); });
    OnClicked(kToggleView, [this] { ToggleView(); });
    OnClicked(kToggleList, [this] { OnToggleList(); });
    OnClicked(kEvents, [this] { OnEvents(); });
    OnClicked(kResetKwh, [this] { OnResetAllKwh(); });
    OnClicked(kSetClock, [this] { OnSetClock(); });
    OnClicked(kAutoZero, [this] { OnAutoZero(); });
    OnClicked(kDump, [this] { OnDumpReadings(); });
    OnRowRightClick(kBreakerList, [this](int row) { OnRightClickBreaker(row); });
    OnRowRightClick(kSubfeedList, [this](int row) { OnRightClickSubfeed(row); });
}

MonitorDlg::~MonitorDlg()
{
    // The worker calls into this window: it is stopped before anything here goes.
    if (engine_)
        engine_->Exit();
}

bool MonitorDlg::OnInitDialog()
{
    TemplateFrame::OnInitDialog();
    if (engine_)
        return true;
    SetItemText(kFirmware, firmwareText_);
    EnableAboutItem("&About QvdMonitor...");
    SetAlarmView(AlarmView::Filtered);
    iconView_ = true;
    ShowBreakers();
    // The worker waits for its start command; until then it sends nothing
    // and tells nothing, so the event-log window can be built after it.
    engine_ = std::make_unique<QvdMonitorEngine>(link_, static_cast<MonitorSink&>(*this), options_);
    eventLog_ = std::make_unique<EventLogDlg>(link_, engine_->EventLogs(), serviceUser_, nullptr);
    eventPoster_ = eventLog_->Poster();
    EnableItem(kAutoZero, false);
    Item(kAutoZero)->Show(serviceUser_);
    LimitWindowSize();
    FitWorkArea();
    PostAppMessage(kConnectMessage);
    return true;
}

void MonitorDlg::LimitWindowSize()
{
    // The width stays as built; the height runs from 500 pixels down to the
    // work area's bottom edge.
    const int width = HostWindow().GetSize().GetWidth();
    const wxRect work = DesktopStyle::WorkArea(&HostWindow());
    SetTrackSizes(wxSize(width, kMinWindowHeight), wxSize(width, work.GetBottom() + 1));
}

void MonitorDlg::FitWorkArea()
{
    // A window taller than the screen is shortened (the tracking size keeps
    // its least height); the lists give up the room.
    const int excess = HostWindow().GetSize().GetHeight() - DesktopStyle::WorkArea(&HostWindow()).GetHeight();
    if (excess <= 0)
        return;
    const DialogTemplate& tmpl = Template();
    int cy = tmpl.cy;
    while (cy > 0 && Units().Y(tmpl.cy - cy) < excess)
        --cy;
    SetClientUnits(tmpl.cx, cy);
}

// Worker side -------------------------------------------------------------

void MonitorDlg::OnPanel(int panel) { poster_.Post(kPanelMessage, panel); }

void MonitorDlg::OnBreaker(int panel, int index) { poster_.Post(kBreakerMessage, PackRow(panel, index)); }

void MonitorDlg::OnSubfeed(int panel, int index) { poster_.Post(kSubfeedMessage, PackRow(panel, index)); }

void MonitorDlg::OnClock(std::string text)
{
    poster_.Post(kClockMessage, 0, std::make_unique<std::string>(std::move(text)));
}

void MonitorDlg::OnEventLog(int log) { eventPoster_.Post(EventLogDlg::kLogUpdatedMessage, log); }

void MonitorDlg::OnLinkStatus(const LinkStatus& status)
{
    poster_.PostLatest(kLinkMessage, 0, std::make_unique<LinkStatus>(status));
}

void MonitorDlg::OnAppMessage(const AppMessage& message)
{
    const long param = message.Param();
    switch (message.Message()) {
    case kConnectMessage:
        RunStartupRoad();
        break;
    case kPanelMessage:
        if (running_ && param == panel_)
            UpdateMainReadings();
        break;
    case kBreakerMessage:
        if (running_ && (param >> 8) == panel_)
            UpdateBreakerRow(int(param & 0xFF));
        break;
    case kSubfeedMessage:
        if (running_ && (param >> 8) == panel_)
            UpdateSubfeedRow(int(param & 0xFF));
        break;
    case kClockMessage:
        if (const auto* text = message.Payload<std::string>())
            SetItemText(kClock, *text);
        break;
    case kLinkMessage:
        if (const auto* status = message.Payload<LinkStatus>())
            ShowLinkStatus(*status);
        break;
    default:
        break;
    }
}

// Start-up road ------------------------------------------------------------

void MonitorDlg::RunStartupRoad()
{
    TargetInfo& target = TargetInfo::Current();
    for (;;) {
        ConnectDlg connect(link_, this);
        if (Prompt::RunModal(connect) != wxID_OK) {
            OnCancel();
            return;
        }
        Refresh();
        Update();
        target.schemaVersion = 0;
        target.requiredSchema = kRequiredSchema;
        {
            BusyCursor busy;
            QvdUser unit(link_, kUnitAddress);
            for (int failures = 0;; ++failures) {
                uint16_t schema = 0;
                if (unit.GetSchemaVersion(schema)) {
                    target.schemaVersion = schema;
                    break;
                }
                if (failures > kSchemaFailuresBeforeGiveUp)
                    break;
                Prompt::Pause(kSchemaPauseMs);
            }
        }
        const bool accepted = target.schemaVersion == target.requiredSchema
                              || (target.requiredSchema == 5 && target.schemaVersion == 4);
        if (accepted) {
            if (LoadConfiguration())
                break;
            Prompt::Message("Could not load configuration", Prompt::Buttons::Ok, Prompt::Icon::Error);
        } else {
            Prompt::Message(FormatStr("Incorrect Schema Version: %d (%d Required)", target.schemaVersion,
                                      target.requiredSchema),
                            Prompt::Buttons::Ok, Prompt::Icon::Error);
        }
        link_.Close();
    }

    SetTitle(UnitText::ToWx(FormatStr("QVDF/HQN Monitor [Version: %s]", kVersionText)));
    if (!Identify())
        return;
    running_ = true;
    engine_->Release();
    EnableItem(kTogglePanel, true);
    ToggleView();
    SelectPanel(0);
}

bool MonitorDlg::LoadConfiguration()
{
    BusyCursor busy;
    QvdUser unit(link_, kUnitAddress);
    if (serviceUser_) {
        bool on = false;
        if (unit.GetAutoZero(on)) {
            autoZero_ = on;
            ItemAs<wxCheckBox>(kAutoZero)->SetValue(on);
            EnableItem(kAutoZero, true);
        }
    }
    QvdfConfig& config = engine_->Config();
    if (!config.ReadFromUnit(unit, 0, kConfigRetries, nullptr))
        return false;
    CleanConfigNames(config);
    SetItemText(kUnitName, " " + config.Unit.UnitName);
    SetTimer(kIconTimer, kIconTimerMs);
    return true;
}

bool MonitorDlg::Identify()
{
    TargetInfo& target = TargetInfo::Current();
    BusyCursor busy;
    QvdUser unit(link_, kUnitAddress);
    for (int attempt = 0; attempt < kIdentifyTries; ++attempt) {
        if (target.schemaVersion < 5) {
            if (!unit.GetFirmwareInfo(target.firmwareName, target.firmwareWord1, target.firmwareWord2,
                                      target.firmwareBuild, target.hardwareType))
                continue;
            SetItemText(kFirmware, FormatStr("QVDF Firmware Build: %d", target.firmwareBuild));
        } else {
            if (!unit.GetFirmwareVersion(target.firmwareVersion))
                continue;
            if (target.firmwareVersion.find("QVDF") == std::string::npos) {
                Prompt::Message(FormatStr("The attached device has an unknown hardware type: %s\n\n"
                                          "This tool only works with QVDF",
                                          target.firmwareVersion),
                                Prompt::Buttons::Ok, Prompt::Icon::Error);
                return false;
            }
            SetItemText(kFirmware, FormatStr("QVDF Firmware Version: %s", target.firmwareVersion));
        }
        EnableItem(kSetClock, true);
        target.connected = true;
        return true;
    }
    // A unit that never identified itself is still watched; the About box
    // says "Not Connected" and the clock cannot be set.
    return true;
}

// Display -------------------------------------------------------------------

ListView& MonitorDlg::Breakers() const { return *ItemAs<ListView>(kBreakerList); }

ListView& MonitorDlg::Subfeeds() const { return *ItemAs<ListView>(kSubfeedList); }

int MonitorDlg::BreakerCount() const
{
    if (!engine_)
        return 0;
    const PanelBlock& block = engine_->Config().Panels[size_t(panel_)];
    return std::min<int>(block.Panel.BreakerCnt, int(block.Breakers.size()));
}

int MonitorDlg::SubfeedCount() const
{
    if (!engine_)
        return 0;
    const PanelBlock& block = engine_->Config().Panels[size_t(panel_)];
    return std::min<int>(block.Panel.SubfeedCnt, int(block.Subfeeds.size()));
}

void MonitorDlg::SelectPanel(int panel)
{
    if (panel < 0 || panel > 1 || !engine_)
        return;
    panel_ = panel;
    const PanelBlock& block = engine_->Config().Panels[size_t(panel)];
    SetItemText(kPanelName, " " + block.Panel.PanelName);
    UpdateMainReadings();

    ListView& breakers = Breakers();
    breakers.Freeze();
    breakers.DeleteAllRows();
    breakerNameWidth_ = breakers.GetTextExtent("Breaker").GetWidth();
    for (int i = 0; i < BreakerCount(); ++i) {
        const BreakerConfig& b = block.Breakers[size_t(i)];
        breakers.InsertRow(i, UnitCell(b.Name), kIdleImage);
        breakers.SetCell(i, 1, FormatStr(" %d-Pole %d A", b.Poles, b.Rating));
        breakerNameWidth_ = std::max(breakerNameWidth_, breakers.GetTextExtent(UnitText::ToWx(b.Name)).GetWidth());
        UpdateBreakerRow(i);
    }
    breakers.Thaw();

    ListView& subfeeds = Subfeeds();
    subfeeds.Freeze();
    subfeeds.DeleteAllRows();
    subfeedNameWidth_ = subfeeds.GetTextExtent("Subfeed").GetWidth();
    for (int j = 0; j < SubfeedCount(); ++j) {
        const SubfeedConfig& s = block.Subfeeds[size_t(j)];
        subfeeds.InsertRow(j, UnitCell(s.Name), kIdleImage);
        subfeeds.SetCell(j, 1, FormatStr("%d A", s.Rating));
        subfeedNameWidth_ = std::max(subfeedNameWidth_, subfeeds.GetTextExtent(UnitText::ToWx(s.Name)).GetWidth());
        UpdateSubfeedRow(j);
    }
    subfeeds.Thaw();
    SizeNameColumns();
}

void MonitorDlg::SizeNameColumns()
{
    Breakers().ResizeColumn(0, breakerNameWidth_ + (iconView_ ? kIconModeExtra : kTableModeExtra));
    Subfeeds().ResizeColumn(0, subfeedNameWidth_ + (iconView_ ? kIconModeExtra : kTableModeExtra));
}

void MonitorDlg::ToggleView()
{
    iconView_ = !iconView_;
    SetItemText(kToggleView, iconView_ ? "Table" : "Icons");
    Breakers().SetReportMode(!iconView_);
    Subfeeds().SetReportMode(!iconView_);
    SizeNameColumns();
    for (int i = 0; i < Breakers().RowCount(); ++i)
        UpdateBreakerIcon(i);
}

void MonitorDlg::ShowBreakers()
{
    Subfeeds().Hide();
    Breakers().Show();
    SetItemText(kToggleList, "Subfeeds");
    SetItemText(kListGroup, "Breaker Status");
    breakersShown_ = true;
}

void MonitorDlg::ShowSubfeeds()
{
    Breakers().Hide();
    Subfeeds().Show();
    SetItemText(kToggleList, "Breakers");
    SetItemText(kListGroup, "Subfeed Status");
    breakersShown_ = false;
}

void MonitorDlg::OnToggleList()
{
    if (breakersShown_)
        ShowSubfeeds();
    else
        ShowBreakers();
}

void MonitorDlg::SetAlarmView(AlarmView view)
{
    view_ = view;
    CheckMenuItem(kMenuAlarmsRaw, view == AlarmView::Raw);
    CheckMenuItem(kMenuAlarmsFiltered, view == AlarmView::Filtered);
    CheckMenuItem(kMenuAlarmsLatched, view == AlarmView::Latched);
}

void MonitorDlg::UpdateMainReadings()
{
    if (!engine_)
        return;
    const ReadingsStore::Snapshot snapshot = engine_->Readings().Copy();
    const PanelReadings& readings = snapshot.Panels[size_t(panel_)].Panel;
    const SubfeedConfig& mainFeed = engine_->Config().Panels[size_t(panel_)].Panel.Mains.MainFeed;
    const MainReadingsTexts t = FormatMainReadings(mainFeed, readings, snapshot.Cts);
    for (int k = 0; k < 3; ++k) {
        const PhaseTexts& p = t.Phases[size_t(k)];
        const std::string* texts[kColumns] = {&p.IRms, &p.IPct, &p.IThd, &p.ICf,   &p.Vll, &p.Vln,
                                              &p.VThd, &p.VCf,  &p.Power, &p.Va,  &p.Pf};
        for (int column = 0; column < kColumns; ++column)
            SetTextIfChanged(kGrid[column][k], *texts[column]);
    }
    SetTextIfChanged(kGround, t.Ground);
    SetTextIfChanged(kNeutral, t.Neutral);
    SetTextIfChanged(kPanelKwh, t.PanelKwh);
    SetTextIfChanged(kTotalPower, t.TotalPower);
    SetTextIfChanged(kTotalVa, t.TotalVa);
    SetTextIfChanged(kTotalPf, t.TotalPf);
    ColourFields(readings);
}

void MonitorDlg::ColourField(int id, FieldColour colour)
{
    auto shown = colours_.find(id);
    if (shown != colours_.end() && shown->second == colour)
        return;
    colours_[id] = colour;
    switch (colour) {
    case FieldColour::Default: SetItemColours(id, wxNullColour, wxNullColour); break;
    case FieldColour::Plain: SetItemColours(id, wxNullColour, *wxWHITE); break;
    case FieldColour::Alarm: SetItemColours(id, *wxWHITE, kRed); break;
    case FieldColour::Warning: SetItemColours(id, wxNullColour, kYellow); break;
    case FieldColour::Stale: SetItemColours(id, kStaleGrey, wxNullColour); break;
    }
}

void MonitorDlg::SetTextIfChanged(int id, const std::string& text)
{
    if (GetItemText(id) != text)
        SetItemText(id, text);
}

void MonitorDlg::ColourFields(const PanelReadings& readings)
{
    // Before the worker runs nothing is known, so nothing is coloured; stale
    // readings show no alarm as if it were current.
    const bool stale = running_ && linkStatus_.Stale();
    const auto pick = [this, stale](FieldColour colour) {
        return !running_ ? FieldColour::Default : stale ? FieldColour::Stale : colour;
    };
    ColourField(kPanelName, pick(PanelNameColour(readings)));
    for (int k = 0; k < 3; ++k) {
        ColourField(kGrid[kIRms][k], pick(PhaseCurrentColour(readings, view_)));
        ColourField(kGrid[kVll][k], pick(LineVoltageColour(readings, view_)));
    }
    ColourField(kGround, pick(GroundColour(readings, view_)));
    ColourField(kNeutral, pick(NeutralColour(readings, view_)));
    const FieldColour other = stale ? FieldColour::Stale : FieldColour::Default;
    for (int column = 0; column < kColumns; ++column)
        if (column != kIRms && column != kVll)
            for (int k = 0; k < 3; ++k)
                ColourField(kGrid[column][k], other);
    for (int id : {kPanelKwh, kTotalPower, kTotalVa, kTotalPf, kClock})
        ColourField(id, other);
}

void MonitorDlg::ShowLinkStatus(const LinkStatus& status)
{
    // The worker tells only after its release, when the start-up road has
    // set the title.
    if (liveTitle_.empty())
        liveTitle_ = GetTitle();
    linkStatus_ = status;
    SetTitle(status.Stale() ? liveTitle_ + " - " + UnitText::ToWx(status.Text()) : liveTitle_);
    const wxColour text = status.Stale() ? kStaleGrey : wxNullColour;
    SetItemColours(kBreakerList, text, wxNullColour);
    SetItemColours(kSubfeedList, text, wxNullColour);
    UpdateMainReadings();
}

void MonitorDlg::UpdateBreakerRow(int index)
{
    if (index < 0 || index >= BreakerCount() || index >= Breakers().RowCount())
        return;
    const ReadingsStore& store = engine_->Readings();
    const BreakerConfig& b = engine_->Config().Panels[size_t(panel_)].Breakers[size_t(index)];
    const BreakerRowTexts t = FormatBreakerRow(b, store.Breaker(panel_, index), CtsOf(store, b.Ct));
    for (int column = 2; column < kBreakerColumns; ++column)
        SetCellIfChanged(Breakers(), index, column, t[size_t(column)]);
    UpdateBreakerIcon(index);
}

void MonitorDlg::UpdateSubfeedRow(int index)
{
    if (index < 0 || index >= SubfeedCount() || index >= Subfeeds().RowCount())
        return;
    const ReadingsStore& store = engine_->Readings();
    const SubfeedConfig& s = engine_->Config().Panels[size_t(panel_)].Subfeeds[size_t(index)];
    const SubfeedRowTexts t = FormatSubfeedRow(s, store.Subfeed(panel_, index), CtsOf(store, s.Ct));
    for (int column = 2; column < kSubfeedColumns; ++column)
        SetCellIfChanged(Subfeeds(), index, column, t[size_t(column)]);
    UpdateSubfeedIcon(index);
}

void MonitorDlg::UpdateBreakerIcon(int index)
{
    if (index < 0 || index >= BreakerCount())
        return;
    SetImageIfChanged(Breakers(), index, int(BreakerImage(engine_->Readings().Breaker(panel_, index), view_)));
}

void MonitorDlg::UpdateSubfeedIcon(int index)
{
    if (index < 0 || index >= SubfeedCount())
        return;
    SetImageIfChanged(Subfeeds(), index, int(SubfeedImage(engine_->Readings().Subfeed(panel_, index), view_)));
}

void MonitorDlg::OnTimer(int id)
{
    if (id != kIconTimer)
        return;
    for (int i = 0; i < Breakers().RowCount(); ++i)
        UpdateBreakerIcon(i);
}

// Commands ------------------------------------------------------------------

void MonitorDlg::OnCommand(int id)
{
    switch (id) {
    case kMenuExit: OnCancel(); break;
    case kMenuEventLogs: OnEvents(); break;
    case kMenuBreakers:
        if (!breakersShown_)
            ShowBreakers();
        break;
    case kMenuSubfeeds:
        if (breakersShown_)
            ShowSubfeeds();
        break;
    case kMenuDumpReadings: OnDumpReadings(); break;
    case kMenuDumpEventLog: OnDumpEventLog(); break;
    case kMenuDumpConfiguration: OnDumpConfiguration(); break;
    case kMenuAlarmsRaw: SetAlarmView(AlarmView::Raw); break;
    case kMenuAlarmsFiltered: SetAlarmView(AlarmView::Filtered); break;
    case kMenuAlarmsLatched: SetAlarmView(AlarmView::Latched); break;
    case kMenuAlarmsClearAll: OnAlarmsClearAll(); break;
    case kMenuAbout: ShowAbout(); break;
    default: TemplateFrame::OnCommand(id); break;
    }
}

void MonitorDlg::OnSysCommand(int command)
{
    if (command == kAboutCommand)
        ShowAbout();
    else
        TemplateFrame::OnSysCommand(command);
}

void MonitorDlg::ShowAbout()
{
    CAboutDlg about(this);
    Prompt::RunModal(about);
}

void MonitorDlg::OnResetAllKwh()
{
    if (Prompt::Message("Are you sure you want to reset all kWH metering for this panel?", Prompt::Buttons::YesNo,
                        Prompt::Icon::None, Prompt::DefaultButton::Second)
        != Prompt::Answer::Yes)
        return;
    bool reset;
    {
        BusyCursor busy;
        reset = MonitorCommands(link_).ResetPanelEnergy(panel_);
    }
    if (!reset)
        Prompt::Message("Failed to reset metering on this panel");
}

void MonitorDlg::OnAlarmsClearAll()
{
    bool cleared;
    {
        BusyCursor busy;
        cleared = MonitorCommands(link_).ClearAlarms(panel_);
    }
    if (!cleared)
        Prompt::Message("Failed to clear alarms on this panel", Prompt::Buttons::Ok, Prompt::Icon::Error);
}

void MonitorDlg::OnSetClock()
{
    bool set;
    {
        BusyCursor busy;
        set = MonitorCommands(link_).SetClock(int64_t(std::time(nullptr)));
    }
    if (!set)
        Prompt::Message("Failed to set the unit clock", Prompt::Buttons::Ok, Prompt::Icon::Error);
}

void MonitorDlg::OnAutoZero()
{
    auto* box = ItemAs<wxCheckBox>(kAutoZero);
    const bool wanted = box->GetValue();
    bool set;
    {
        BusyCursor busy;
        set = MonitorCommands(link_).SetAutoZero(wanted);
    }
    if (set) {
        autoZero_ = wanted;
        return;
    }
    Prompt::Message("Could not update AutoZero control", Prompt::Buttons::Ok, Prompt::Icon::Error);
    box->SetValue(autoZero_);
}

void MonitorDlg::OnRightClickBreaker(int row)
{
    if (row < 0 || row >= BreakerCount())
        return;
    BreakerConfigDlg view(panel_, row, engine_->Config(), nullptr);
    Prompt::RunModal(view);
}

void MonitorDlg::OnRightClickSubfeed(int row)
{
    if (row < 0 || row >= SubfeedCount())
        return;
    SubfeedConfigDlg view(panel_, row, engine_->Config(), nullptr);
    Prompt::RunModal(view);
}

void MonitorDlg::OnEvents()
{
    if (eventLog_)
        Prompt::RunModal(*eventLog_);
}

void MonitorDlg::OnDumpReadings()
{
    if (!engine_)
        return;
    Prompt::FileRequest request;
    request.save = true;
    request.caption = "Save As";
    request.wildcard = "QVDF Readings Dump (*.csv)|*.csv";
    request.defaultName = "readings.csv";
    request.defaultExtension = "csv";
    std::string path;
    if (!Prompt::File(request, path))
        return;
    const DumpFileResult result =
        WriteReadingsDump(path, engine_->Config(), engine_->Readings().Copy(), linkStatus_.DumpNote());
    if (!result.Ok())
        Prompt::Message(result.Message(path), Prompt::Buttons::Ok, Prompt::Icon::Error);
}

void MonitorDlg::OnDumpEventLog()
{
    if (eventLog_)
        eventLog_->DumpEventLog();
}

void MonitorDlg::OnDumpConfiguration()
{
    if (!engine_)
        return;
    Prompt::FileRequest request;
    request.save = true;
    request.caption = "Save As";
    request.wildcard = "QVDF Config Dump (*.qvdf.txt)|*.qvdf.txt";
    request.defaultName = "config.qvdf.txt";
    request.defaultExtension = "qvdf.txt";
    std::string path;
    if (!Prompt::File(request, path))
        return;
    const DumpFileResult result = WriteConfigurationDump(path, engine_->Config());
    if (result.Ok())
        Prompt::Message(FormatStr("Successfully dumped configuration to: %s", path));
    else
        Prompt::Message(result.Message(path), Prompt::Buttons::Ok, Prompt::Icon::Error);
}

// Exit ----------------------------------------------------------------------

void MonitorDlg::Leave(int result)
{
    if (running_
        && Prompt::Message("Are you sure you want to exit?", Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    KillTimer(kIconTimer);
    if (engine_)
        engine_->Exit();
    EndDialog(result);
}
