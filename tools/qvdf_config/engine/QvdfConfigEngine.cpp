/*
 * Holds the channel and connect state that the unit flows share, and passes them with the engine's
 * timing to the connect loop and to the install and reset flows. Disconnect is the only code here
 * that closes the port and drops the attachment.
 */
#include "QvdfConfigEngine.h"

#include "TargetInfo.h"

namespace qvdf_config {

QvdfConfigEngine::QvdfConfigEngine(program_common::TargetInfo& target, FlowTiming timing)
    : target_(target), timing_(timing)
{
}

ConnectOutcome QvdfConfigEngine::Connect(QvdfConfig& out, QvdfFlowUi& ui)
{
    // The loop gets the engine's own channel, state and target, so what it opens and records stays
    // with the engine for Install, ResetUnit and Disconnect.
    return RunConnectLoop(link_, state_, target_, out, ui, timing_);
}

bool QvdfConfigEngine::Install(const QvdfConfig& config, bool editApplied, FlowUi& ui)
{
    return InstallToUnit(link_, config, editApplied, ui, timing_);
}

bool QvdfConfigEngine::ResetUnit(FlowUi& ui) { return ResetUnitConfig(link_, ui, timing_); }

void QvdfConfigEngine::Disconnect()
{
    // With no open port, as in offline work or before any connect, nothing changes, so the offline
    // flag stays set.
    if (!link_.IsOpen())
        return;
    link_.Close();
    // A default-built ConnectState replaces the old one, so Connected() and Offline() report its
    // defaults.
    state_ = ConnectState();
    target_.connected = false;
}

} // namespace qvdf_config
