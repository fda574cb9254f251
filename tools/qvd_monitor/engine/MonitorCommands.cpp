#include "MonitorCommands.h"

#include "GzpLink.h"
#include "QvdUser.h"

namespace qvd_monitor {

namespace {

template <typename Attempt>
bool Tries(int tries, Attempt attempt)
{
    for (int i = 0; i < tries; ++i)
        if (attempt())
            return true;
    return false;
}

} // namespace

bool MonitorCommands::ResetPanelEnergy(const GatePass& pass, int panel)
{
    QvdUser user(link_, 0);
    user.Carry(pass);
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
    const bool ok = Tries(kAutoZeroTries, [&] { return user.SetAutoZero(on); });
    failure_ = user.LastFailure();
    return ok;
}

bool MonitorCommands::ClearEventLog(const GatePass& pass, int log)
{
    QvdUser user(link_, 0);
    user.Carry(pass);
    const bool ok = Tries(kClearLogTries, [&] { return user.ClearEventLog(uint8_t(log)); });
    failure_ = user.LastFailure();
    return ok;
}

} // namespace qvd_monitor
