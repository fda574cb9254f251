#pragma once

#include "CPolledIPC.h"
#include "CpldOutputs.h"
#include "EventLogList.h"
#include "GzpLink.h"
#include "LinkStatus.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "TemplateDialog.h"
#include "TpzUnitConfig.h"

#include <array>
#include <memory>
#include <string>

class ListView;

// The main window of TpzMonitor (template 102): the live readings, alarms,
// unit clock, energy counter and event log of one KTPZ unit, the unit
// commands, and in service mode the CPLD service panel.
//
// Initialisation starts the polling worker (waiting) and posts kMsgConnect
// to itself; that message runs the connect dialog and the attach steps,
// which end by releasing the worker. The worker posts every result to the
// window with the object that carries it (PollerSink); the window shows it.
// Leaving the window always stops and joins the worker before the port is
// closed, whether or not a unit was attached.
class TpzMonitorDlg : public TemplateDialog, private PollerSink {
public:
    // The window's private messages.
    enum Message : int {
        kMsgConnect = 0x8001,
        kMsgEvent = 0x8004,
        kMsgClock = 0x8006,
        kMsgReadings = 0x8007,
        kMsgEventsLoaded = 0x8008,
        kMsgCpldInputs = 0x8009,
        kMsgKwh = 0x800A,
        // The polling ended by an error; the payload is the text for the user.
        kMsgPollingStopped = 0x800B,
        kMsgLink = 0x800C,
    };

    TpzMonitorDlg(wxWindow* parent, bool serviceMode);
    ~TpzMonitorDlg() override;

    // The connect dialog and the attach steps (kMsgConnect).
    void ConnectToUnit();
    // What the start-up hands the window: the record (for its alarm names)
    // and the customer alarm boxes' captions.
    void KeepConfiguration(const TpzUnitConfig& config);
    void ShowAlarmCaptions(const std::array<std::string, 5>& captions);

    // Service panel: shown and hidden only in service mode; the detailed
    // view follows it.
    void ToggleCpldPanel();
    void ShowCpldPanel(bool show);

    // Commands.
    void OnSetTime();
    void OnResetKwh();
    void OnClearLog();
    void OnResetAlarms();
    void OnCpldOutput(int bit);

    bool ServiceMode() const { return serviceMode_; }
    bool Attached() const { return attached_; }
    bool CpldPanelShown() const { return cpldPanelShown_; }
    bool DetailedView() const { return detailedView_; }
    bool WorkerRunning() const { return worker_.IsStarted(); }
    const LinkStatus& ShownLinkStatus() const { return linkStatus_; }
    GzpLink& Link() { return link_; }
    const TpzUnitConfig& Config() const { return config_; }
    ListView& EventList() const;

    // What leaving the window does after its question: the worker stopped
    // and joined, then the port closed. The window stays.
    void ShutDown();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnAppMessage(const AppMessage& message) override;
    void OnSysCommand(int command) override;

private:
    // The address TpzMonitor talks to on its point-to-point cable.
    static constexpr uint8_t kUnitAddress = 0;

    // Worker thread side: each result goes to the window with its message.
    void OnEvent(std::unique_ptr<TpzUser::Event> event) override;
    void OnEventsLoaded() override;
    void OnClock(std::unique_ptr<std::string> text) override;
    void OnReadings(std::unique_ptr<TpzReadings> readings) override;
    void OnEnergy(std::unique_ptr<float> kwh) override;
    void OnCpldInputs(uint16_t word) override;
    void OnPollingStopped(const std::string& text) override;
    void OnLinkStatus(const LinkStatus& status) override;

    // GUI thread side.
    void ShowReadings(const TpzReadings& readings);
    // In the title, and the values greyed while they are stale.
    void ShowLinkStatus(const LinkStatus& status);
    void ShowEvent(const TpzUser::Event& event);
    void ShowLoadedEvents();
    void ShowCpldInputs(uint16_t word);
    void ShowCpldOutputs();
    void InsertEventRow(const TpzUser::Event& event, bool atTop);
    void DeleteAllEventRows();
    void SetItemTextIfChanged(int id, const std::string& text);
    void SetCheck(int id, bool on);
    bool Ask(const char* question);
    // Stops the worker, closes the port and ends the window.
    void Leave();

    bool serviceMode_;
    bool attached_ = false;
    bool cpldPanelShown_ = false;
    bool detailedView_ = false;
    // Declared before the worker, which uses them until it is joined.
    GzpLink link_;
    CPolledIPC ipc_;
    WindowPoster poster_;
    PolledWorker worker_{ipc_};
    TpzUnitConfig config_;
    EventLogList events_;
    CpldOutputs cpldOutputs_;
    LinkStatus linkStatus_;
    wxString liveTitle_; // the title while the line is live
};
