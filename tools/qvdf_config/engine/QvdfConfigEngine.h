#pragma once

#include "ConnectLoop.h"
#include "GzpLink.h"
#include "UnitFlows.h"

class FlowUi;
struct QvdfConfig;

namespace program_common {
struct TargetInfo;
}

namespace qvdf_config {

class QvdfFlowUi;

// What QVDF-Config's window owns of the unit: the request channel, whether
// the window holds an attached unit's configuration or a file's, and the
// unit flows on that channel. Connect runs the start-up's connect loop,
// which opens the port; Disconnect closes it and forgets the attachment.
// The window only shows what comes back. GUI thread only.
class QvdfConfigEngine {
public:
    // target is what the attach flow fills and the About box reads.
    explicit QvdfConfigEngine(program_common::TargetInfo& target, FlowTiming timing = {});
    QvdfConfigEngine(const QvdfConfigEngine&) = delete;
    QvdfConfigEngine& operator=(const QvdfConfigEngine&) = delete;

    // The connect loop (RunConnectLoop) on the engine's channel and state.
    ConnectOutcome Connect(QvdfConfig& out, QvdfFlowUi& ui);
    // A configuration taken without the connect dialog (a test, offline
    // work) counts as a file's.
    void MarkOffline() { state_.offline = true; }
    // Install and reset (UnitFlows) on the attached unit.
    bool Install(const QvdfConfig& config, bool editApplied, FlowUi& ui);
    bool ResetUnit(FlowUi& ui);
    // With the port open: closes it, clears both flags and target.connected.
    // Offline work stays as it is: there is no port to give up.
    void Disconnect();

    bool Connected() const { return state_.connected; }
    bool Offline() const { return state_.offline; }
    // The channel, for what watches it from outside (tests shorten its
    // waits and check the port).
    GzpLink& Link() { return link_; }

private:
    program_common::TargetInfo& target_;
    FlowTiming timing_;
    GzpLink link_;
    ConnectState state_;
};

} // namespace qvdf_config
