#pragma once

#include "FlowUi.h"

#include <array>
#include <cstdint>
#include <string>

namespace tpz_monitor {

struct ShownConfig;

// What TpzMonitor's flows (start-up and commands) need of its windows beyond
// the common seam.
class TpzMonitorUi : public virtual FlowUi {
public:
    // Runs the connect dialog, which opens the chosen port and pings the unit;
    // false when the user closed it.
    virtual bool ChooseConnection() = 0;
    // Redraws the main window at once, so nothing of the closed dialog stays.
    virtual void Redraw() = 0;
    // The configuration record the window keeps (for its alarm names, and
    // to know its unit again), and whether it was read.
    virtual void KeepConfiguration(const ShownConfig& config) = 0;
    // The five customer alarm boxes' captions.
    virtual void ShowAlarmCaptions(const std::array<std::string, 5>& captions) = 0;
    // The unit's event log was cleared: the window empties its event list.
    virtual void EventLogCleared() = 0;
    // The CPLD Write boxes and caption show word, the output word the unit
    // holds.
    virtual void ShowCpldOutputs(uint16_t word) = 0;
};

} // namespace tpz_monitor
