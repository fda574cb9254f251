#pragma once

#include "FlowUi.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tpz_monitor {

// What TpzMonitor's flows (start-up and commands) need of its windows beyond
// the common seam.
class TpzMonitorUi : public virtual FlowUi {
public:
    // Runs the connect dialog: each port the user connects to goes to
    // connect, which opens it and pings the unit; the dialog ends once
    // connect returned true, and stays otherwise. False when the user closed
    // it.
    virtual bool ChooseConnection(const std::function<bool(int port)>& connect) = 0;
    // Redraws the main window at once, so nothing of the closed dialog stays.
    virtual void Redraw() = 0;
    // The five customer alarm boxes' captions.
    virtual void ShowAlarmCaptions(const std::array<std::string, 5>& captions) = 0;
    // The unit's event log was cleared: the window empties its event list.
    virtual void EventLogCleared() = 0;
    // The CPLD Write boxes and caption show word, the output word the unit
    // holds.
    virtual void ShowCpldOutputs(uint16_t word) = 0;
};

} // namespace tpz_monitor
