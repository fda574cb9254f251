#pragma once

#include "LinkStatus.h"
#include "LinkTitle.h"
#include "MonitorFormat.h"
#include "MonitorIds.h"
#include "PacedShow.h"
#include "PollerSink.h"
#include "QvdMonitorEngine.h"
#include "TemplateFrame.h"

#include <map>
#include <memory>

class ListView;

namespace qvd_monitor {

class CommandFlows;

class EventLogDlg;
class MonitorFlowUi;

// QvdMonitor's main window (template 102, menu 138): one panel of the
// attached unit at a time, its main readings with alarm colours, every
// breaker or every subfeed in a list with a status image, the unit clock,
// and the user's commands. The engine's worker fills the stores and tells
// the window through posted messages; the window reads the stores on the
// GUI thread. The window owns the engine, which owns the channel; leaving
// the window stops and joins the worker and then closes the channel,
// whatever state the start-up road reached.
class MonitorDlg : public TemplateFrame, private PollerSink {
public:
    explicit MonitorDlg(bool serviceUser, QvdPoller::Options options = {});
    ~MonitorDlg() override;

    // The engine's start-up road, run on the window's own start-up message;
    // once the worker polls, the window shows panel A.
    void RunStartup();

    void SelectPanel(int panel);
    void TogglePanel() { SelectPanel(1 - panel_); }
    void ToggleView();
    void ShowBreakers();
    void ShowSubfeeds();
    void OnToggleList();
    void SetAlarmView(AlarmView view);
    void UpdateMainReadings();
    void UpdateBreakerRow(int index);
    void UpdateSubfeedRow(int index);
    // What the worker marked of the panel shown, from the store.
    void ShowMarkedReadings();
    void UpdateBreakerIcon(int index);
    void UpdateSubfeedIcon(int index);
    // The unit's line as the worker last told it: in the title, the
    // readings greyed and the status images without a state while they are
    // stale.
    void ShowLinkStatus(const monitor_common::LinkStatus& status);

    void OnResetAllKwh();
    void OnAlarmsClearAll();
    void OnSetClock();
    void OnAutoZero();
    void OnEvents();
    void OnDumpReadings();
    void OnDumpEventLog();
    void OnDumpConfiguration();
    void OnRightClickBreaker(int row);
    void OnRightClickSubfeed(int row);

    bool Running() const { return running_; }
    int CurrentPanel() const { return panel_; }
    bool BreakersShown() const { return breakersShown_; }
    AlarmView View() const { return view_; }
    bool AutoZeroState() const { return autoZero_; }
    const monitor_common::LinkStatus& ShownLinkStatus() const { return linkStatus_; }
    QvdMonitorEngine& Engine() { return engine_; }
    EventLogDlg& EventLog() { return *eventLog_; }

    // What every way out does once the user said Yes: the icon timer off,
    // the worker stopped and joined, the channel closed. The window stays.
    void ShutDown();

protected:
    bool OnInitDialog() override;
    void OnOK() override { Leave(wxID_OK); }
    void OnCancel() override { Leave(wxID_CANCEL); }
    void OnTimer(int id) override;
    void OnAppMessage(const AppMessage& message) override;
    void OnSysCommand(int command) override;
    void OnCommand(int id) override;

private:
    // Called on the worker thread: they only post.
    void OnShownReadings() override;
    void OnClock() override;
    void OnEventLog(int log) override;
    void OnPollingStopped(const std::string& text) override;
    void OnLinkStatus(const monitor_common::LinkStatus& status) override;

    // The engine's seam on this window fills what the start-up road finds.
    friend class MonitorFlowUi;

    // The lists' images and columns, as built.
    void SetUpLists();
    void ShowAbout();
    void LimitWindowSize();
    void Leave(int result);
    void ColourField(int id, FieldColour colour);
    void SetTextIfChanged(int id, const std::string& text);
    void ColourFields(const PanelReadings& readings);
    // The readings shown are from before the unit stopped answering.
    bool ShowsStale() const { return running_ && linkStatus_.Stale(); }
    void SizeNameColumns();
    int BreakerCount() const;
    int SubfeedCount() const;
    ListView& Breakers() const;
    ListView& Subfeeds() const;

    bool serviceUser_;
    std::unique_ptr<MonitorFlowUi> ui_;
    // Its worker starts with the window's first showing.
    QvdMonitorEngine engine_;
    std::unique_ptr<CommandFlows> commands_;
    std::unique_ptr<EventLogDlg> eventLog_;
    WindowPoster poster_;
    WindowPoster eventPoster_;
    PacedShow readingsShow_{*this, MonitorIds::kReadingsTimer, [this] { ShowMarkedReadings(); }};
    bool autoZero_ = false;
    int panel_ = 0;
    int breakerNameWidth_ = 0;
    int subfeedNameWidth_ = 0;
    bool running_ = false;
    bool breakersShown_ = true;
    bool iconView_ = false;
    AlarmView view_ = AlarmView::Filtered;
    std::string firmwareText_;
    std::map<int, FieldColour> colours_; // as last applied
    monitor_common::LinkStatus linkStatus_;
    window_common::LinkTitle linkTitle_;
};

} // namespace qvd_monitor
