#include "UnitCommands.h"

#include "CommandTries.h"
#include "GzpLink.h"
#include "QvdUser.h"

namespace qvd_monitor {

const char kAskResetEnergy[] = "Are you sure you want to reset all kWH metering for this panel?";
const char kAskClearEventLog[] = "Are you sure you want to clear the Event Log?";
const char kMsgResetEnergyFailed[] = "Failed to reset metering on this panel";
const char kMsgClearAlarmsFailed[] = "Failed to clear alarms on this panel";
const char kMsgSetClockFailed[] = "Failed to set the unit clock";
const char kMsgAutoZeroFailed[] = "Could not update AutoZero control";
const char kMsgClearEventLogFailed[] = "Could not clear the Event Log";

namespace {

constexpr uint8_t kAddress = 0;

// Raises the link's reply time-out for one command; back to the link's reply
// wait on every way out.
class RaisedTimeout {
public:
    RaisedTimeout(GzpLink& link, int ms) : link_(link) { link_.SetTimeout(ms); }
    ~RaisedTimeout() { link_.ResetTimeout(); }
    RaisedTimeout(const RaisedTimeout&) = delete;
    RaisedTimeout& operator=(const RaisedTimeout&) = delete;

private:
    GzpLink& link_;
};

// The request's outcome, its reason left for the caller.
bool Tell(bool done, const QvdUser& unit, LinkFailure* why)
{
    if (why)
        *why = unit.LastFailure();
    return done;
}

// A command of up to tries requests (attempt), its reason left for the
// caller.
template <typename Attempt>
bool Tries(const QvdUser& unit, int tries, LinkFailure* why, Attempt attempt)
{
    LinkFailure failure = LinkFailure::None;
    const bool done = monitor_common::CommandTries(unit, tries, failure, attempt);
    if (why)
        *why = failure;
    return done;
}

} // namespace

bool ResetUnitEnergy(GzpLink& link, const GatePass& pass, int panel, const CommandTimeouts& timeouts, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    RaisedTimeout timeout(link, timeouts.resetEnergyMs);
    return Tell(unit.ResetPanelEnergy(uint8_t(panel)), unit, why);
}

bool ClearUnitAlarms(GzpLink& link, const GatePass& pass, int panel, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    return Tell(unit.ClearAlarms(uint8_t(panel)), unit, why);
}

bool SetUnitClock(GzpLink& link, const GatePass& pass, int64_t seconds, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    return Tell(unit.SetClock(seconds), unit, why);
}

bool SetUnitAutoZero(GzpLink& link, const GatePass& pass, bool on, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    return Tries(unit, kAutoZeroTries, why, [&] { return unit.SetAutoZero(on); });
}

bool ClearUnitEventLog(GzpLink& link, const GatePass& pass, int log, LinkFailure* why)
{
    QvdUser unit(link, kAddress);
    unit.Carry(pass);
    return Tries(unit, kClearLogTries, why, [&] { return unit.ClearEventLog(uint8_t(log)); });
}

} // namespace qvd_monitor
