/*
 * Sends the monitor's one-off commands to unit address 0, each through a new TpzUser that carries
 * the attach's pass, and defines the question and failure texts the window shows. The slow
 * commands first put a RaisedTimeout on the link, which lives until the function returns and so
 * covers every request inside. CommandOnce or CommandTries then makes the request and fills why.
 */
#include "UnitCommands.h"

#include "CommandTries.h"
#include "GzpLink.h"
#include "RaisedTimeout.h"
#include "TpzUser.h"

namespace tpz_monitor {

const char kAskResetEnergy[] = "Are you sure you want to reset all kWH metering?";
const char kAskClearEventLog[] = "Are you sure you want to clear the event log?";
const char kAskResetAlarms[] = "Are you sure you want to reset all alarms?";
const char kAskExit[] = "Are you sure you want to exit?";
const char kMsgSetClockFailed[] = "Failed to set clock on the KTPZ";
const char kMsgResetEnergyFailed[] = "Failed to reset metering";
const char kMsgClearEventLogFailed[] = "Failed to clear event log";
const char kMsgResetAlarmsFailed[] = "Failed to clear alarms";
const char kMsgTriggerEpoFailed[] = "Failed to trigger EPO";

namespace {

constexpr uint8_t kAddress = 0;
constexpr uint8_t kEpoRegister = 1;

} // namespace

bool SetUnitClock(GzpLink& link, const CommandPass& pass, int64_t time, LinkFailure* why)
{
    TpzUser unit(link, kAddress);
    unit.Carry(pass);
    return monitor_common::CommandOnce(unit, why, [&] { return unit.SetClock(time); });
}

bool ResetUnitEnergy(GzpLink& link, const CommandPass& pass, const CommandTimeouts& timeouts, LinkFailure* why)
{
    // This is declared before the request so that its scope spans CommandOnce; it ends on any path
    // out of the function.
    monitor_common::RaisedTimeout timeout(link, timeouts.resetEnergyMs);
    TpzUser unit(link, kAddress);
    unit.Carry(pass);
    return monitor_common::CommandOnce(unit, why, [&] { return unit.ResetEnergy(); });
}

bool ClearUnitEventLog(GzpLink& link, const CommandPass& pass, const CommandTimeouts& timeouts, LinkFailure* why)
{
    monitor_common::RaisedTimeout timeout(link, timeouts.clearLogMs);
    TpzUser unit(link, kAddress);
    unit.Carry(pass);
    // Makes up to kClearLogTries (3) requests and stops at the first confirmation; event log 0 is
    // the one cleared.
    return monitor_common::CommandTries(unit, kClearLogTries, why, [&] { return unit.ClearEventLog(0); });
}

bool ResetUnitAlarms(GzpLink& link, const CommandPass& pass, const CommandTimeouts& timeouts, LinkFailure* why)
{
    monitor_common::RaisedTimeout timeout(link, timeouts.resetAlarmsMs);
    TpzUser unit(link, kAddress);
    unit.Carry(pass);
    return monitor_common::CommandOnce(unit, why, [&] { return unit.ClearAlarms(); });
}

bool TriggerUnitEpo(GzpLink& link, const CommandPass& pass, uint16_t guard, LinkFailure* why)
{
    TpzUser unit(link, kAddress);
    unit.Carry(pass);
    // The guard goes unchanged into register kEpoRegister (1) and is sent once, with no repeat.
    return monitor_common::CommandOnce(unit, why, [&] { return unit.WriteCpldRegister(kEpoRegister, guard); });
}

} // namespace tpz_monitor
