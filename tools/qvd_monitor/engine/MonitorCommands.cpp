#include "MonitorCommands.h"

#include "GzpLink.h"
#include "QvdUser.h"

namespace qvd_monitor {

namespace {

// Whether the channel's gate held the exchange back: nothing of it went out.
bool HeldBack(LinkFailure why)
{
    return why == LinkFailure::OtherUnit || why == LinkFailure::NotIdentified || why == LinkFailure::AttachChanged;
}

// Up to tries requests on user until one succeeds; failure says why the
// last failed. Once the gate holds one back it would hold back the rest
// too. When an earlier try was not held back, the line was interrupted
// after the command was given, and that is the reason: the gate's own
// would say nothing was sent.
template <typename Attempt>
bool Tries(const QvdUser& user, int tries, LinkFailure& failure, Attempt attempt)
{
    for (int i = 0; i < tries; ++i) {
        if (attempt()) {
            failure = LinkFailure::None;
            return true;
        }
        failure = user.LastFailure();
        if (HeldBack(failure)) {
            if (i > 0)
                failure = LinkFailure::AttachChanged;
            return false;
        }
    }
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
    return Tries(user, kAutoZeroTries, failure_, [&] { return user.SetAutoZero(on); });
}

bool MonitorCommands::ClearEventLog(const GatePass& pass, int log)
{
    QvdUser user(link_, 0);
    user.Carry(pass);
    return Tries(user, kClearLogTries, failure_, [&] { return user.ClearEventLog(uint8_t(log)); });
}

} // namespace qvd_monitor
