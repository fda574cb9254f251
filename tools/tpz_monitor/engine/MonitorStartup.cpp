/*
 * Runs the start-up attach on the GUI thread. It loops over the connect dialog and the identity
 * check until a unit is accepted. Then come the ping, the port settings and the configuration
 * read, where a failure or cancel ends with kLeave, and then the customer alarm captions. The
 * results land in info and the engine's ShownConfig before the engine's shown unit is set and its
 * worker released.
 */
#include "MonitorStartup.h"

#include "GzpLink.h"
#include "KtpzAttach.h"
#include "PortSettings.h"
#include "ShownConfig.h"
#include "TpzMonitorEngine.h"
#include "TpzMonitorUi.h"
#include "UnitAttach.h"
#include "UnitCommands.h"
#include "UnitIdentity.h"

namespace tpz_monitor {

MonitorStartup::MonitorStartup(TpzMonitorEngine& engine, program_common::TargetInfo& info, TpzMonitorUi& ui)
    : engine_(engine), info_(info), ui_(ui)
{
}

MonitorStartup::Outcome MonitorStartup::Run()
{
    GzpLink& link = engine_.Core().Link();
    // The monitor uses only the record's alarm names: a blank record goes
    // without a word, its boxes keep their own captions.
    tpz_common::KtpzAttach attach(link, info_, ui_);
    // Only kAnswered ends the dialog; every other ping result keeps it open for another port.
    const auto connect = [this](int port) {
        return engine_.Core().Connect(port, ui_) == monitor_common::ConnectPing::Result::kAnswered;
    };
    for (;;) {
        if (!ui_.ChooseConnection(connect)) {
            // The default answer is no, and a no brings the connect dialog back.
            if (ui_.AskYesNo(kAskExit, FlowUi::Icon::None, false))
                return Outcome::kLeave;
            continue;
        }
        ui_.Redraw();
        if (attach.Identify())
            break;
        // A refused unit's port is closed before the dialog opens again.
        link.Close();
    }

    PortSettings ports;
    if (!attach.Ping() || !attach.ReadPortSettings(ports))
        return Outcome::kLeave;

    ShownConfig& config = engine_.Config();
    const tpz_common::KtpzAttach::ConfigRead read = attach.ReadConfiguration(config.record);
    if (read == tpz_common::KtpzAttach::ConfigRead::kCancelled)
        return Outcome::kLeave;
    // Any result other than kCancelled goes on; only kRead marks the record as the unit's.
    config.read = read == tpz_common::KtpzAttach::ConfigRead::kRead;

    {
        FlowUi::Wait wait(ui_);
        std::array<std::string, 5> captions;
        // Captions read from the unit also mark the record as the unit's, even when the
        // configuration read did not.
        if (ReadCustomerAlarmCaptions(link, config.record, captions)) {
            config.read = true;
            ui_.ShowAlarmCaptions(captions);
        }
    }
    // A failed read leaves the firmware text the identification read.
    attach.ShowFirmwareStatus();
    // The shown unit is set before the release so the worker's recheck compares ports against it.
    engine_.Core().ShownUnit() = monitor_common::ShownIdentity(info_);
    engine_.Core().Release();
    return Outcome::kReleased;
}

} // namespace tpz_monitor
