/*
 * Takes the monitor from the connect dialog to a released polling worker, on the GUI thread. Run
 * repeats connect, schema read and configuration load, closing the link and showing the dialog
 * again after each refusal. It then sets the title, identifies the firmware and copies the target
 * into the core's shown unit before releasing the worker. ReadSchema, LoadConfiguration and
 * Identify each ask a QvdUser at address 0 on the core's link and write what they learn into
 * target_, which SchemaAccepted and Identify then read.
 */
#include "MonitorStartup.h"

#include "ConfigNames.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "LinkFailure.h"
#include "QvdMonitorEngine.h"
#include "QvdMonitorUi.h"
#include "QvdUser.h"
#include "TargetInfo.h"
#include "UnitFamilies.h"
#include "UnitIdentity.h"
#include "Version.h"
#include "WithReason.h"

#include <string>

namespace qvd_monitor {

namespace {

constexpr uint8_t kAddress = 0;
// Schema 4 units are served as well as the required schema 5.
constexpr uint16_t kOlderSchema = 4;

} // namespace

MonitorStartup::Outcome MonitorStartup::Run()
{
    // The connect attempt counts as a success only when the unit answered the ping; any other
    // result keeps the dialog open.
    const auto connect = [this](int port) {
        return engine_.Core().Connect(port, ui_) == monitor_common::ConnectPing::Result::kAnswered;
    };
    for (;;) {
        if (!ui_.ChooseConnection(connect))
            return Outcome::kLeave;
        ui_.Redraw();
        // Cleared for each connection so that a failed read leaves schema 0, which SchemaAccepted
        // refuses, instead of the previous unit's value; the message then reads "0 (5 Required)"
        // with the read's reason.
        target_.schema = 0;
        target_.requiredSchema = kRequiredSchema;
        // Why the schema could not be read, or the configuration not loaded.
        LinkFailure why = ReadSchema();
        if (!SchemaAccepted()) {
            ui_.Message(WithReason(FormatStr("Incorrect Schema Version: %d (%d Required)", target_.schema,
                                             target_.requiredSchema),
                                   LinkFailureReason(why)),
                        FlowUi::Icon::Error);
        } else if (LoadConfiguration(why)) {
            break;
        } else {
            ui_.Message(WithReason("Could not load configuration", LinkFailureReason(why)), FlowUi::Icon::Error);
        }
        // The channel is closed before the dialog comes back, so the next connect starts from a
        // closed port.
        engine_.Core().Link().Close();
    }

    ui_.SetTitle(FormatStr("QVDF/HQN Monitor [Version: %s]", kVersionText));
    if (!Identify())
        return Outcome::kRefused;
    // Set before Release because the poller copies this identity only after it takes the start
    // command.
    engine_.Core().ShownUnit() = monitor_common::ShownIdentity(target_);
    engine_.Core().Release();
    return Outcome::kReleased;
}

LinkFailure MonitorStartup::ReadSchema()
{
    FlowUi::Wait wait(ui_);
    QvdUser unit(engine_.Core().Link(), kAddress);
    for (int failures = 0;; ++failures) {
        uint16_t schema = 0;
        if (unit.GetSchemaVersion(schema)) {
            target_.schema = schema;
            return LinkFailure::None;
        }
        if (failures > kSchemaFailuresBeforeGiveUp)
            return unit.LastFailure();
        ui_.Pause(kSchemaPauseMs);
    }
}

bool MonitorStartup::SchemaAccepted() const
{
    // Schema 4 passes only while the required schema is kRequiredSchema: schema 4 or 5 is
    // accepted, while 0 (unread) or 6 is refused.
    return target_.schema == target_.requiredSchema
        || (target_.requiredSchema == kRequiredSchema && target_.schema == kOlderSchema);
}

bool MonitorStartup::LoadConfiguration(LinkFailure& why)
{
    FlowUi::Wait wait(ui_);
    QvdUser unit(engine_.Core().Link(), kAddress);
    if (serviceUser_) {
        bool on = false;
        // A failed auto-zero read leaves the box as it was and does not fail the load.
        if (unit.GetAutoZero(on))
            ui_.ShowAutoZero(on);
    }
    QvdfConfig& config = engine_.Config();
    if (!config.ReadFromUnit(unit, 0, kConfigRetries, nullptr, &why))
        return false;
    // Names are cleaned before ConfigurationLoaded, so the window is given the cleaned unit name.
    CleanConfigNames(config);
    ui_.ConfigurationLoaded(config.Unit.UnitName);
    return true;
}

bool MonitorStartup::Identify()
{
    bool foreign = false;
    {
        FlowUi::Wait wait(ui_);
        QvdUser unit(engine_.Core().Link(), kAddress);
        // A failed request is asked again at once, with no pause, up to kIdentifyTries times.
        for (int attempt = 0; attempt < kIdentifyTries; ++attempt) {
            // Schema 4 units, the only other schema accepted, report a build and hardware type;
            // schema 5 units report a version string.
            if (target_.schema < 5) {
                if (!unit.GetFirmwareInfo(target_.infoText, target_.infoWord1, target_.infoWord2, target_.build,
                                          target_.hardwareType))
                    continue;
                ui_.Status(FormatStr("QVDF Firmware Build: %d", target_.build));
            } else {
                if (!unit.GetFirmwareVersion(target_.firmwareVersion))
                    continue;
                if (target_.firmwareVersion.find(program_common::kQvdfFamily) == std::string::npos) {
                    foreign = true;
                    // A foreign version ends the tries at once instead of being asked again.
                    break;
                }
                ui_.Status(FormatStr("QVDF Firmware Version: %s", target_.firmwareVersion));
            }
            ui_.EnableSetClock();
            target_.connected = true;
            return true;
        }
    }
    if (!foreign)
        // A unit that never identified itself is still watched; the About
        // box says "Not Connected" and the clock cannot be set.
        return true;
    ui_.Message(FormatStr("The attached device has an unknown hardware type: %s\n\n"
                          "This tool only works with QVDF",
                          target_.firmwareVersion),
                FlowUi::Icon::Error);
    return false;
}

} // namespace qvd_monitor
