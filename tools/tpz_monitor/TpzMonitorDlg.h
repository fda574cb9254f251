#pragma once

#include "ConnectMessage.h"
#include "EpoGuard.h"
#include "EventLogList.h"
#include "LinkStatus.h"
#include "LinkTitle.h"
#include "PacedShow.h"
#include "PollerSink.h"
#include "TemplateDialog.h"
#include "TpzMonitorEngine.h"

#include <array>
#include <chrono>
#include <memory>
#include <string>

class ListView;

namespace tpz_monitor {

class CommandFlows;
class MonitorFlowUi;

// The main window of TpzMonitor (template 102): the live readings, alarms,
// unit clock, energy counter and event log of one KTPZ unit, the unit
// commands, and in service mode the CPLD service panel.
//
// The engine holds the channel and the polling worker; the window fills its
// controls and hands the user's commands to the engine's flows.
// Initialisation starts the worker (waiting) and posts kConnectMessage to
// itself; that message runs the engine's start-up road, which ends by
// releasing the worker. What the worker read waits in the engine, and the
// worker tells the window (PollerSink) when it found nothing waiting; the
// window shows a cycle's readings at most every PacedShow::kShowEvery (newer
// ones join those waiting, and the newest are always shown), and every
// event-log entry. Leaving the window always stops and joins the worker
// before the port is closed, whether or not a unit was attached.
class TpzMonitorDlg : public TemplateDialog, private PollerSink {
public:
    // The window's private messages.
    enum Message : int {
        kConnectMessage = window_common::kConnectMessage,
        // Event-log entries wait in the engine's handoff.
        kMsgEvent = 0x8004,
        // A cycle's readings wait in the handoff.
        kMsgCycle = 0x8006,
        kMsgEventsLoaded = 0x8008,
        // The polling ended by an error; the payload is the text for the user.
        kMsgPollingStopped = 0x800B,
        kMsgLink = 0x800C,
    };

    // epoGuard: what the EPO command writes (the program's setting).
    TpzMonitorDlg(wxWindow* parent, bool serviceMode, uint16_t epoGuard = kDefaultEpoGuard);
    ~TpzMonitorDlg() override;

    // The connect dialog and the attach steps (kConnectMessage).
    void RunStartup();
    // What the start-up hands the window: the customer alarm boxes'
    // captions.
    void ShowAlarmCaptions(const std::array<std::string, 5>& captions);

    // Service panel: shown and hidden only in service mode; the detailed
    // view follows it.
    void ToggleCpldPanel();
    void ShowCpldPanel(bool show);

    // Commands, through the engine's flows.
    void OnSetTime();
    void OnResetKwh();
    void OnClearLog();
    void OnResetAlarms();
    void OnCpldOutput(int bit);
    // Button 1112, disabled in the template: nothing enables it.
    void OnTriggerEpo();

    bool Attached() const { return engine_.Core().IsReleased(); }
    bool CpldPanelShown() const { return cpldPanelShown_; }
    bool DetailedView() const { return detailedView_; }
    bool WorkerRunning() const { return engine_.Core().WorkerRunning(); }
    const monitor_common::LinkStatus& ShownLinkStatus() const { return linkStatus_; }
    // For a look from outside (tests); the window itself only forwards to it.
    TpzMonitorEngine& Engine() { return engine_; }
    ListView& EventList() const;

    // What leaving the window does after its question: the worker stopped
    // and joined, then the port closed. The window stays.
    void ShutDown();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnAppMessage(const AppMessage& message) override;
    void OnTimer(int id) override;
    void OnSysCommand(int command) override;

private:
    // The engine's seam on this window fills what the flows find.
    friend class MonitorFlowUi;

    // Shows the cycle readings held back by the pacing.
    static constexpr int kCycleTimer = 1;

    // Worker thread side: they only post. The line's status and the polling's
    // end travel with their message; what is shown waits in the engine.
    void OnEvents() override;
    void OnEventsLoaded() override;
    void OnCycle() override;
    void OnPollingStopped(const std::string& text) override;
    void OnLinkStatus(const monitor_common::LinkStatus& status) override;

    // GUI thread side.
    // Shows what waits in the engine's handoff, if anything.
    void ShowWaitingCycle();
    void ShowCycle(const CycleRecord& record);
    void ShowReadings(const TpzReadings& readings);
    // In the title, and the values greyed while they are stale.
    void ShowLinkStatus(const monitor_common::LinkStatus& status);
    // Shows the entries waiting in the engine's handoff, if any.
    void ShowWaitingEvents();
    void ShowEvent(const EventEntry& event);
    void ShowLoadedEvents();
    void ShowCpldInputs(uint16_t word);
    void ShowCpldOutputs(uint16_t word);
    void InsertEventRow(const EventEntry& event, bool atTop);
    void DeleteAllEventRows();
    void SetItemTextIfChanged(int id, const std::string& text);
    void SetCheck(int id, bool on);
    // Stops the worker, closes the port and ends the window.
    void Leave();

    bool serviceMode_;
    uint16_t epoGuard_;
    bool cpldPanelShown_ = false;
    bool detailedView_ = false;
    // Declared before the engine, whose worker posts through them until it
    // is joined.
    WindowPoster poster_;
    TpzMonitorEngine engine_;
    PacedShow cycleShow_{*this, kCycleTimer, [this] { ShowWaitingCycle(); }};
    std::unique_ptr<MonitorFlowUi> ui_;
    std::unique_ptr<CommandFlows> commands_;
    monitor_common::LinkStatus linkStatus_;
    window_common::LinkTitle linkTitle_;
};

} // namespace tpz_monitor
