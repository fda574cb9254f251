// The monitor window's frame: construction, the worker's messages, the
// start-up road, the menu and the exit. Display, commands and dumps have
// files of their own.
#include "MonitorDlg.h"

#include "CommandFlows.h"
#include "DesktopStyle.h"
#include "EventLogDlg.h"
#include "FormatStr.h"
#include "MonitorDlgTemplate.h"
#include "MonitorFlowUi.h"
#include "MonitorIds.h"
#include "MonitorPictures.h"
#include "MonitorStartup.h"
#include "Prompt.h"
#include "QvdMonitorForms.h"
#include "TargetInfo.h"

namespace qvd_monitor {

using namespace MonitorIds;

namespace {

// The least height of the whole window, frame and menu bar included.
constexpr int kMinWindowHeight = 500;

} // namespace

MonitorDlg::MonitorDlg(bool serviceUser, QvdPoller::Options options)
    : TemplateFrame(MonitorTemplate(), MonitorMenu()), serviceUser_(serviceUser),
      ui_(std::make_unique<MonitorFlowUi>(*this)), engine_(static_cast<PollerSink&>(*this), options),
      commands_(std::make_unique<CommandFlows>(engine_, *ui_)), poster_(Poster()),
      firmwareText_(FormatStr("QVDF Firmware Version: %s", program_common::TargetInfo::Current().firmwareVersion))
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
    engine_.Core().Exit();
}

bool MonitorDlg::OnInitDialog()
{
    TemplateFrame::OnInitDialog();
    // Once per window: a later showing keeps the engine and its worker.
    if (eventLog_)
        return true;
    SetItemText(kFirmware, firmwareText_);
    EnableAboutItem("&About QvdMonitor...");
    SetAlarmView(AlarmView::Filtered);
    iconView_ = true;
    ShowBreakers();
    eventLog_ = std::make_unique<EventLogDlg>(engine_, *ui_, serviceUser_, nullptr);
    eventPoster_ = eventLog_->Poster();
    // The worker waits for its start command; until then it sends nothing
    // and tells nothing.
    engine_.Core().Start();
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

// One message in the queue at most: what was marked meanwhile goes with it.
void MonitorDlg::OnShownReadings() { poster_.PostLatest(kReadingsMessage); }

void MonitorDlg::OnClock() { poster_.PostLatest(kClockMessage); }

void MonitorDlg::OnEventLog(int log) { eventPoster_.Post(EventLogDlg::kLogUpdatedMessage, log); }

void MonitorDlg::OnLinkStatus(const monitor_common::LinkStatus& status)
{
    poster_.PostLatest(kLinkMessage, 0, std::make_unique<monitor_common::LinkStatus>(status));
}

void MonitorDlg::OnPollingStopped(const std::string& text)
{
    poster_.Post(kPollingStoppedMessage, 0, std::make_unique<std::string>(text));
}

void MonitorDlg::OnAppMessage(const AppMessage& message)
{
    switch (message.Message()) {
    case kConnectMessage:
        RunStartup();
        break;
    case kReadingsMessage:
        if (running_)
            readingsShow_.Waiting();
        break;
    case kClockMessage:
        if (const std::optional<ClockText> clock = engine_.Clock().Take())
            SetItemText(kClock, clock->text);
        break;
    // What the worker read before it told these is shown first.
    case kLinkMessage:
        if (running_)
            readingsShow_.ShowNow();
        if (const auto* status = message.Payload<monitor_common::LinkStatus>())
            ShowLinkStatus(*status);
        break;
    case kPollingStoppedMessage:
        if (running_)
            readingsShow_.ShowNow();
        if (const auto* text = message.Payload<std::string>())
            Prompt::Message(*text, Prompt::Buttons::Ok, Prompt::Icon::Error);
        break;
    default:
        break;
    }
}

void MonitorDlg::RunStartup()
{
    MonitorStartup road(engine_, *ui_, program_common::TargetInfo::Current(), serviceUser_);
    switch (road.Run()) {
    case MonitorStartup::Outcome::kLeave:
        // Nothing polls yet: the window closes without a question.
        OnCancel();
        break;
    case MonitorStartup::Outcome::kRefused:
        break;
    case MonitorStartup::Outcome::kReleased:
        running_ = true;
        EnableItem(kTogglePanel, true);
        ToggleView();
        SelectPanel(0);
        break;
    }
}

// Menu and exit -------------------------------------------------------------

void MonitorDlg::OnCommand(int id)
{
    switch (id) {
    case kMenuExit:
        OnCancel();
        break;
    case kMenuEventLogs:
        OnEvents();
        break;
    case kMenuBreakers:
        if (!breakersShown_)
            ShowBreakers();
        break;
    case kMenuSubfeeds:
        if (breakersShown_)
            ShowSubfeeds();
        break;
    case kMenuDumpReadings:
        OnDumpReadings();
        break;
    case kMenuDumpEventLog:
        OnDumpEventLog();
        break;
    case kMenuDumpConfiguration:
        OnDumpConfiguration();
        break;
    case kMenuAlarmsRaw:
        SetAlarmView(AlarmView::Raw);
        break;
    case kMenuAlarmsFiltered:
        SetAlarmView(AlarmView::Filtered);
        break;
    case kMenuAlarmsLatched:
        SetAlarmView(AlarmView::Latched);
        break;
    case kMenuAlarmsClearAll:
        OnAlarmsClearAll();
        break;
    case kMenuAbout:
        ShowAbout();
        break;
    default:
        TemplateFrame::OnCommand(id);
        break;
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
    window_common::CAboutDlg about(this, AboutDlgForm(), program_common::TargetInfo::Current());
    Prompt::RunModal(about);
}

void MonitorDlg::Leave(int result)
{
    if (!commands_->Exit(running_))
        return;
    ShutDown();
    EndDialog(result);
}

void MonitorDlg::ShutDown()
{
    KillTimer(kIconTimer);
    engine_.Core().Exit();
}

} // namespace qvd_monitor
