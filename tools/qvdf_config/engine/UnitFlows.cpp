/*
 * Runs the window's operations on an attached unit through QvdUser requests. These are identifying
 * the unit into the target info, reading and validating its configuration, writing one back and
 * resetting it, with a shared commit and restart ending both install and reset. Each flow reaches
 * the user only through FlowUi, hides the progress box before any message, and returns false after
 * saying why. FlowTiming supplies every try count and pause. The GzpLink overloads build a QvdUser
 * for address 0 and hold a FlowUi::Wait for the whole call.
 */
#include "UnitFlows.h"

#include "FlowUi.h"
#include "FormatStr.h"
#include "PortSettings.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "TargetInfo.h"
#include "TransferProgress.h"
#include "UnitFamilies.h"
#include "WithReason.h"

#include <chrono>
#include <thread>

namespace qvdf_config {

namespace {

using Icon = FlowUi::Icon;

// QVDF-Config talks to the one unit on the end of its cable.
constexpr uint8_t kUnitAddressOnCable = 0;

// A record transfer's steps, shown in the flow's progress box.
class ProgressSteps : public TransferProgress {
public:
    explicit ProgressSteps(FlowUi& ui) : ui_(ui) {}
    // Forwards each record transfer step to the flow's progress box.
    void Step(int done, int total) override { ui_.StepProgress(done, total); }

private:
    FlowUi& ui_;
};

// A wait in seconds as the user reads it: "10", "0.5".
std::string Seconds(int ms) { return FormatStr("%g", ms / 1000.0); }

void Pause(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Asks up to tries times, pausing between tries but not after the last; with tries 0 or less it
// fails without asking.
bool GetSchema(QvdUser& user, uint16_t& schema, int tries, int pauseMs)
{
    for (int i = 0; i < tries; ++i) {
        if (user.GetSchemaVersion(schema))
            return true;
        if (i + 1 < tries)
            Pause(pauseMs);
    }
    return false;
}

// Commit, restart and wait for the unit to run again.
bool CommitAndRestart(QvdUser& user, FlowUi& ui, const FlowTiming& timing)
{
    ui.SetProgressTitle("Committing...");
    ui.SetProgress(0, 0);
    if (!user.CommitConfig()) {
        ui.HideProgress();
        ui.Message(WithReason("Failed to commit the new configuration", LinkFailureReason(user.LastFailure())),
                   Icon::None);
        return false;
    }
    ui.SetProgressTitle("Rebooting...");
    int counter = 0;
    ui.SetProgress(counter, 5);
    // The restart request's result is not checked; only the polls below decide the outcome.
    user.Restart();
    // How the last poll ended: no answer (why), or an answer whose state
    // was not the running one.
    LinkFailure why = LinkFailure::None;
    bool answered = false;
    for (int i = 0; i < timing.restartPolls; ++i) {
        // The unit needs time to go down and come back; polling at once
        // would spend every try in the first moments of the restart.
        Pause(timing.restartPollPauseMs);
        uint16_t state = 0;
        uint32_t value = 0;
        answered = user.GetRunState(state, value);
        // A silent poll records why it failed; an answer in another state keeps polling, and
        // answered after the loop picks which message follows.
        if (!answered) {
            why = user.LastFailure();
        } else if (state == QvdUser::kRunStateNormal) {
            ui.HideProgress();
            return true;
        }
        // No real progress is known, so the bar cycles through 0..5 of 5, one step per poll.
        counter = (counter + 1) % 6;
        ui.SetProgress(counter, 5);
    }
    ui.HideProgress();
    // With the default timing, 100 polls of 100 ms give 10000 ms, shown as "10".
    const std::string reason = answered ? FormatStr("The unit answered but did not return to running within %s s.",
                                                    Seconds(timing.restartPolls * timing.restartPollPauseMs))
                                        : LinkFailureReason(why);
    ui.Message(WithReason("Failed to restart the unit", reason), Icon::Error);
    return false;
}

} // namespace

bool AskToCorrect(FlowUi& ui, const std::string& minor)
{
    // No is not the default, so Enter answers Yes.
    return ui.AskYesNo("The configuration has the following minor errors which can be corrected "
                       "automatically:    \n\n"
                           + minor + "\n\nWould you like to correct them automatically?",
                       Icon::None, false);
}

bool AttachUnit(QvdUser& user, program_common::TargetInfo& target, FlowUi& ui, const FlowTiming& timing)
{
    static const char kNoUnit[] = "Could not attach to an QVDF unit";
    // The schema decides the identification request: version text from schema 5 on, firmware info
    // below it.
    if (!GetSchema(user, target.schema, timing.schemaTries, timing.retryPauseMs)) {
        ui.Message(WithReason(kNoUnit, LinkFailureReason(user.LastFailure())), Icon::Error);
        return false;
    }
    for (int i = 0; i < timing.identifyTries; ++i) {
        if (target.schema >= 5) {
            // A failed request uses one try and asks again with no pause.
            if (!user.GetFirmwareVersion(target.firmwareVersion))
                continue;
            if (target.firmwareVersion.find(program_common::kQvdfFamily) != std::string::npos) {
                ui.Status(FormatStr("QVDF Firmware Version: %s", target.firmwareVersion));
                return true;
            }
            // A unit whose text names another device is refused at once, without using the
            // remaining tries.
            ui.Message(
                FormatStr("The attached device has an unknown hardware type: %s\n\nThis tool only works with QVDF",
                          target.firmwareVersion),
                Icon::Error);
            return false;
        }
        if (!user.GetFirmwareInfo(target.infoText, target.infoWord1, target.infoWord2, target.build,
                                  target.hardwareType))
            continue;
        // Hardware type 2 is refused with the QVD message; any other type is accepted.
        if (target.hardwareType == 2) {
            ui.Message("The attached device is an QVD not an QVDF\n\nThis tool only works with QVDF", Icon::Error);
            return false;
        }
        ui.Status(FormatStr("QVDF Firmware Build: %d", target.build));
        return true;
    }
    // Every try ended in a failed request; the last one says why.
    ui.Message(WithReason(kNoUnit, LinkFailureReason(user.LastFailure())), Icon::Error);
    return false;
}

bool ExtractConfig(QvdUser& user, QvdfConfig& out, FlowUi& ui, const FlowTiming& timing)
{
    PortSettings ports;
    // Repeats the whole read until it succeeds or the user picks Cancel; each round shows a fresh
    // progress box and fresh steps.
    for (;;) {
        ui.ShowProgress("Extracting Unit Configuration");
        ProgressSteps steps(ui);
        LinkFailure why = LinkFailure::None;
        bool read = out.ReadFromUnit(user, 0, timing.transferRetries, &steps, &why);
        // Port settings are read only after the records, and their failure counts as a failed read
        // with the link's reason.
        if (read && !user.ReadPortSettings(ports)) {
            read = false;
            why = user.LastFailure();
        }
        ui.HideProgress();
        if (read)
            break;
        if (!ui.AskRetry(WithReason("Failed to extract configuration from attached unit.", LinkFailureReason(why))))
            return false;
    }
    // The unit record takes its address from the port settings, and its protocol, baud rate and
    // parity from ports[1].
    out.Unit.UnitAddr = uint16_t(ports.address);
    out.Unit.Protocol = uint16_t(ports.ports[1].protocol);
    out.Unit.BaudRate = uint32_t(ports.ports[1].baud);
    out.Unit.Parity = uint16_t(ports.ports[1].parity);

    std::string minor, serious;
    // Serious findings end the extraction outright; minor ones are corrected by the second
    // Validate only after the user answers Yes.
    const int flags = out.Validate(false, &minor, &serious);
    if (flags & QvdfConfig::kSeriousFinding) {
        ui.Message("The configuration has the following serious errors:    \n\n" + serious
                       + "\nThe configuration has not been extracted.",
                   Icon::Error);
        return false;
    }
    if (flags & QvdfConfig::kMinorFinding) {
        if (!AskToCorrect(ui, minor)) {
            ui.Message("The configuration has not been extracted.", Icon::Information);
            return false;
        }
        out.Validate(true, nullptr, nullptr);
    }
    return true;
}

bool ConnectUnit(QvdUser& user, program_common::TargetInfo& target, QvdfConfig& out, FlowUi& ui,
                 const FlowTiming& timing)
{
    // Cleared first so that any failure below leaves the target not connected.
    target.connected = false;
    if (!AttachUnit(user, target, ui, timing) || !ExtractConfig(user, out, ui, timing))
        return false;
    // A configuration is refused unless at least one of the two panels is installed.
    if (!out.Panels[0].Panel.Installed && !out.Panels[1].Panel.Installed) {
        ui.Message("The selected configuration does not have ANY panels installed", Icon::Error);
        return false;
    }
    target.connected = true;
    return true;
}

bool InstallToUnit(QvdUser& user, const QvdfConfig& config, bool editApplied, FlowUi& ui, const FlowTiming& timing)
{
    // An edit that could not be applied keeps its message on screen; what
    // the fields show is not what would be sent.
    if (!editApplied)
        return false;
    ui.ShowProgress("Installing Unit Configuration");
    uint16_t schema = 0;
    // The schema is read afresh before anything is written. Schema 4 or below then refuses a large
    // panel configuration before any record is sent.
    if (!GetSchema(user, schema, timing.installSchemaTries, timing.retryPauseMs)) {
        ui.HideProgress();
        ui.Message(WithReason("Communication problem: can not get schema from board. Operation aborting!",
                              LinkFailureReason(user.LastFailure())),
                   Icon::Information);
        return false;
    }
    if (schema <= 4 && config.IsLargePanel()) {
        ui.HideProgress();
        ui.Message("Target Firmware will not accept large panel Configuration. Upgrade firmware or load small "
                   "panel configuration. Operation aborting!",
                   Icon::Information);
        return false;
    }
    ProgressSteps steps(ui);
    LinkFailure why = LinkFailure::None;
    // A failed write stops here, before the commit and restart.
    if (!config.WriteToUnit(user, timing.transferRetries, &steps, &why)) {
        ui.HideProgress();
        ui.Message(WithReason("Failed to install configuration to attached unit", LinkFailureReason(why)), Icon::None);
        return false;
    }
    return CommitAndRestart(user, ui, timing);
}

bool ResetUnitConfig(QvdUser& user, FlowUi& ui, const FlowTiming& timing)
{
    // A warning question with No as default; No ends the flow without a message.
    if (!ui.AskYesNo("Would you like to reset the QVDF to the default configuration?\n\nWarning: The current "
                     "configuration will be cleared and reset.",
                     Icon::Warning, true))
        return false;
    ui.ShowProgress("Resetting Unit Configuration");
    if (!user.ResetConfig()) {
        ui.HideProgress();
        ui.Message(WithReason("Failed to reset the unit configuration", LinkFailureReason(user.LastFailure())),
                   Icon::Error);
        return false;
    }
    return CommitAndRestart(user, ui, timing);
}

bool ConnectUnit(GzpLink& link, program_common::TargetInfo& target, QvdfConfig& out, FlowUi& ui,
                 const FlowTiming& timing)
{
    // wait stays up until the flow returns, and user lives only for this call.
    FlowUi::Wait wait(ui);
    QvdUser user(link, kUnitAddressOnCable);
    return ConnectUnit(user, target, out, ui, timing);
}

bool InstallToUnit(GzpLink& link, const QvdfConfig& config, bool editApplied, FlowUi& ui, const FlowTiming& timing)
{
    FlowUi::Wait wait(ui);
    QvdUser user(link, kUnitAddressOnCable);
    return InstallToUnit(user, config, editApplied, ui, timing);
}

bool ResetUnitConfig(GzpLink& link, FlowUi& ui, const FlowTiming& timing)
{
    FlowUi::Wait wait(ui);
    QvdUser user(link, kUnitAddressOnCable);
    return ResetUnitConfig(user, ui, timing);
}

} // namespace qvdf_config
