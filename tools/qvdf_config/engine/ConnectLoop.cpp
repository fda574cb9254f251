/*
 * The start-up connect loop: it repeats the connect dialog until the user cancels, loads a file
 * for Work Offline, or opens a port and attaches a unit. Each pass first clears the connected and
 * offline flags. A configuration is read into a local copy and copied to out only when the pass
 * succeeds, so a failed pass leaves out as it was.
 */
#include "ConnectLoop.h"

#include "FileFlows.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "QvdfConfig.h"
#include "QvdfFlowUi.h"
#include "TargetInfo.h"
#include "WithReason.h"

namespace qvdf_config {

namespace {

constexpr int kBaudRate = 115200;

} // namespace

ConnectOutcome RunConnectLoop(GzpLink& link, ConnectState& state, program_common::TargetInfo& target, QvdfConfig& out,
                              QvdfFlowUi& ui, const FlowTiming& timing)
{
    using Kind = QvdfFlowUi::ConnectChoice::Kind;
    for (;;) {
        const QvdfFlowUi::ConnectChoice choice = ui.ChooseConnection();
        if (choice.kind == Kind::Cancelled)
            return ConnectOutcome::Cancelled;
        // Cleared on every pass, so a pass that fails after setting a flag never leaves it set
        // when the dialog comes back.
        state.connected = false;
        target.connected = false;
        state.offline = false;

        QvdfConfig taken;
        if (choice.kind == Kind::Offline) {
            state.offline = true;
            // If the open dialog is cancelled or the file is refused, offline is cleared again and
            // the loop returns to the connect dialog.
            if (LoadChosenConfigFile(taken, ui)) {
                out = taken;
                return ConnectOutcome::Offline;
            }
            state.offline = false;
            continue;
        }

        // A port that will not open is reported with the link's reason; the next pass shows the
        // connect dialog again.
        if (!link.Open(choice.port, kBaudRate)) {
            ui.Message(WithReason(FormatStr("Could not open COM%d\n", choice.port), link.LastOpenReason()),
                       FlowUi::Icon::Error);
            continue;
        }
        // The port is closed after a failed attach, so the next pass can open the same or another
        // port.
        if (!ConnectUnit(link, target, taken, ui, timing)) {
            link.Close();
            continue;
        }
        state.connected = true;
        out = taken;
        return ConnectOutcome::Connected;
    }
}

} // namespace qvdf_config
