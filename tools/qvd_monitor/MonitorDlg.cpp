// The monitor window's frame: construction, the worker's messages, the
// start-up road, the menu and the exit. Display, commands and dumps have
// files of their own.
#include "MonitorDlg.h"

#include "BusyCursor.h"
#include "CAboutDlg.h"
#include "ConfigNames.h"
#include "ConnectDlg.h"
#include "DesktopStyle.h"
#include "EventLogDlg.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "MonitorDlgTemplate.h"
#include "MonitorIds.h"
#include "MonitorPictures.h"
#include "Prompt.h"
#include "QvdUser.h"
#include "TargetInfo.h"
#include "UnitText.h"
#include "Version.h"

#include <wx/checkbox.h>

using namespace MonitorIds;

namespace {

constexpr uint8_t kUnitAddress = 0;
constexpr uint16_t kRequiredSchema = 5;
constexpr int kSchemaFailuresBeforeGiveUp = 10;
constexpr int kSchemaPauseMs = 100;
constexpr int kConfigRetries = 10;
constexpr int kIdentifyTries = 10;
// The least height of the whole window, frame and menu bar included.
constexpr int kMinWindowHeight = 500;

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
    SetUpLists();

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
    // A window taller than the work area gives up height (the lists take
    // the loss) before the tracking sizes are set from what is left.
    SetClientUnits(Template().cx, Template().cy);
    LimitWindowSize();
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

// Worker side -------------------------------------------------------------

void MonitorDlg::OnPanel(int panel) { poster_.Post(kPanelMessage, panel); }

void MonitorDlg::OnBreaker(int panel, int index) { poster_.Post(kBreakerMessage, PackRow(panel, index)); }

void MonitorDlg::OnSubfeed(int panel, int index) { poster_.Post(kSubfeedMessage, PackRow(panel, index)); }

void MonitorDlg::OnClock(std::string text)
{
    poster_.Post(kClockMessage, 0, std::make_unique<std::string>(std::move(text)));
}

void MonitorDlg::OnEventLog(int log) { eventPoster_.Post(EventLogDlg::kLogUpdatedMessage, log); }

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
    default:
        break;
    }
}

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

// Menu and exit -------------------------------------------------------------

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
