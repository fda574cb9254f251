/*
 * Sends the window's unit commands, each through a new QvdUser built on the shared link, with the
 * gate pass carried before any request. The one-shot commands copy the request's failure reason
 * into failure_ for LastFailure. The retried commands let CommandTries fill failure_ instead.
 */
#include "MonitorCommands.h"

#include "CommandTries.h"
#include "GzpLink.h"
#include "QvdUser.h"

namespace qvd_monitor {

using monitor_common::CommandTries;

bool MonitorCommands::ResetPanelEnergy(const GatePass& pass, int panel)
{
    QvdUser user(link_, 0);
    user.Carry(pass);
    // The longer time-out applies only to the energy reset. ResetTimeout runs whatever ok is, so
    // later exchanges go back to the normal reply wait.
    link_.SetTimeout(resetEnergyTimeoutMs_);
    const bool ok = user.ResetPanelEnergy(uint8_t(panel));
    link_.ResetTimeout();
    failure_ = user.LastFailure();
    return ok;
}

bool MonitorCommands::ClearAlarms(const GatePass& pass, int panel)
{
    QvdUser user(link_, 0);
    user.Carry(pass);
    const bool ok = user.ClearAlarms(uint8_t(panel));
    failure_ = user.LastFailure();
    return ok;
}

bool MonitorCommands::SetClock(const GatePass& pass, int64_t seconds)
{
    QvdUser user(link_, 0);
    user.Carry(pass);
    const bool ok = user.SetClock(seconds);
    failure_ = user.LastFailure();
    return ok;
}

bool MonitorCommands::SetAutoZero(const GatePass& pass, bool on)
{
    QvdUser user(link_, 0);
    user.Carry(pass);
    // CommandTries repeats the request up to kAutoZeroTries times and leaves the reason from the
    // last try in failure_.
    return CommandTries(user, kAutoZeroTries, failure_, [&] { return user.SetAutoZero(on); });
}

bool MonitorCommands::ClearEventLog(const GatePass& pass, int log)
{
    QvdUser user(link_, 0);
    user.Carry(pass);
    // The log number is narrowed to uint8_t, just as the panel numbers are above.
    return CommandTries(user, kClearLogTries, failure_, [&] { return user.ClearEventLog(uint8_t(log)); });
}

} // namespace qvd_monitor
