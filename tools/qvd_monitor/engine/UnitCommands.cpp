/*
 * Sends the monitor's commands to the unit. Each one builds a QvdUser on the link at address 0 and
 * gives it the attach pass through Carry. It then sends its request once through CommandOnce, or
 * up to a fixed number of times through CommandTries. Only ResetUnitEnergy raises the reply wait,
 * using a RaisedTimeout that lives until the function returns. The prompt and failure texts the
 * header declares are defined here.
 */
#include "UnitCommands.h"

#include "CommandTries.h"
#include "GzpLink.h"
#include "QvdUser.h"
#include "RaisedTimeout.h"

namespace qvd_monitor {

const char kAskResetEnergy[] = "Are you sure you want to reset all kWH metering for this panel?";
const char kAskClearEventLog[] = "Are you sure you want to clear the Event Log?";
const char kAskExit[] = "Are you sure you want to exit?";
const char kMsgResetEnergyFailed[] = "Failed to reset metering on this panel";
const char kMsgClearAlarmsFailed[] = "Failed to clear alarms on this panel";
const char kMsgSetClockFailed[] = "Failed to set the unit clock";
const char kMsgAutoZeroFailed[] = "Could not update AutoZero control";
const char kMsgClearEventLogFailed[] = "Could not clear the Event Log";

namespace {

// Every command goes to unit address 0.
constexpr uint8_t kAddress = 0;

} // namespace

bool ResetUnitEnergy(GzpLink& link, const CommandPass& pass, int panel, const CommandTimeouts& timeouts,
                     LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    // Built before the request so that the raised wait covers it; its lifetime ends when the
    // function returns.
    monitor_common::RaisedTimeout timeout(link, timeouts.resetEnergyMs);
    // The panel number is narrowed to uint8_t for the request.
    return monitor_common::CommandOnce(unit, why, [&] { return unit.ResetPanelEnergy(uint8_t(panel)); });
}

bool ClearUnitAlarms(GzpLink& link, const CommandPass& pass, int panel, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    return monitor_common::CommandOnce(unit, why, [&] { return unit.ClearAlarms(uint8_t(panel)); });
}

bool SetUnitClock(GzpLink& link, const CommandPass& pass, int64_t seconds, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    return monitor_common::CommandOnce(unit, why, [&] { return unit.SetClock(seconds); });
}

bool SetUnitAutoZero(GzpLink& link, const CommandPass& pass, bool on, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    // This request is retried up to kAutoZeroTries times, unlike the single-shot commands above.
    return monitor_common::CommandTries(unit, kAutoZeroTries, why, [&] { return unit.SetAutoZero(on); });
}

bool ClearUnitEventLog(GzpLink& link, const CommandPass& pass, int log, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    return monitor_common::CommandTries(unit, kClearLogTries, why, [&] { return unit.ClearEventLog(uint8_t(log)); });
}

} // namespace qvd_monitor
