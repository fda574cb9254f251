#pragma once

#include "UnitFlows.h"

class GzpLink;
struct QvdfConfig;

namespace program_common {
struct TargetInfo;
}

namespace qvdf_config {

class QvdfFlowUi;

// Whether the dialog holds the configuration of an attached unit or of a
// file without a unit; at most one is set.
struct ConnectState {
    bool connected = false;
    bool offline = false;
};

enum class ConnectOutcome { Cancelled, Connected, Offline };

// The start-up's connect loop. Each pass runs the connect dialog and starts
// afresh with both flags and target.connected cleared: Work Offline loads a
// file through the open dialog (the port stays closed); a port is opened at
// 115200 baud, attached and its configuration extracted. A pass that fails
// in any way (the port, the unit, its findings, no panel installed, a
// refused or cancelled file) has shown why, leaves the port closed and both
// flags clear, and shows the connect dialog again. Only a cancelled connect
// dialog ends the loop without a configuration.
//
// Connected: the port stays open, state.connected and target.connected are
// set, out holds the unit's configuration. Offline: state.offline is set,
// out holds the file's. Cancelled: out is untouched.
ConnectOutcome RunConnectLoop(GzpLink& link, ConnectState& state, program_common::TargetInfo& target, QvdfConfig& out,
                              QvdfFlowUi& ui, const FlowTiming& timing = {});

} // namespace qvdf_config
