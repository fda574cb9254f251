#include "UnitOperations.h"

#include "FlowUi.h"
#include "GzpLink.h"
#include "LinkFailure.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"
#include "WithReason.h"

#include <ctime>

namespace tpz_config {

namespace {

// The address TpzConfig talks to on its point-to-point cable.
constexpr uint8_t kUnitAddress = 0;

const char kInstalled[] = "Successfully installed the configuration";
const char kClockSet[] = "Successfully set KTPZ clock time to ";

int64_t PcTime() { return static_cast<int64_t>(std::time(nullptr)); }

} // namespace

UnitOperations::UnitOperations(GzpLink& link, FlowUi& ui, bool demoMode, std::function<int64_t()> clock)
    : link_(link), ui_(ui), demoMode_(demoMode), clock_(clock ? std::move(clock) : PcTime)
{
}

bool UnitOperations::Install(const TpzUnitConfig& config, bool fromUnit)
{
    if (demoMode_) {
        {
            FlowUi::Wait wait(ui_);
            ui_.Pause(kDemoInstallPauseMs);
        }
        ui_.Message(kInstalled, FlowUi::Icon::None);
        return true;
    }
    // A record that was not read from the unit (a failed read left it
    // blank) is written over the unit's only when the user says so.
    if (!fromUnit
        && !ui_.AskYesNo("The configuration shown was not read from the unit.\n\n"
                         "Install it anyway and replace the unit's configuration?",
                         FlowUi::Icon::Warning, false))
        return false;
    if (!Send(config))
        return false;
    ui_.Message(kInstalled, FlowUi::Icon::None);
    return true;
}

bool UnitOperations::Send(const TpzUnitConfig& config)
{
    const char* failure = nullptr;
    std::string reason;
    {
        // The commit alone may wait 10 s (the channel's commit wait, which
        // the request raises and sets back itself) for the unit's reply.
        FlowUi::Wait wait(ui_);
        TpzUser unit(link_, kUnitAddress);
        if (!unit.WriteUnitConfig(config)) {
            failure = "Failed to write the configuration";
            reason = LinkFailureReason(unit.LastFailure());
        } else if (!unit.CommitConfig()) {
            failure = "Failed to commit the configuration";
            reason = LinkFailureReason(unit.LastFailure());
        } else {
            // The unit restarts before it can answer, so the reply is not awaited as proof.
            unit.Restart();
            ui_.Pause(kInstallPauseMs);
        }
    }
    if (failure) {
        ui_.Message(WithReason(failure, reason), FlowUi::Icon::Error);
        return false;
    }
    return true;
}

std::string UnitOperations::ClockText(int64_t time)
{
    std::time_t t = static_cast<std::time_t>(time);
    char text[64] = {};
    if (!ctime_r(&t, text))
        return std::string();
    return text;
}

void UnitOperations::SetClock()
{
    if (demoMode_) {
        ui_.Message(kClockSet + ClockText(clock_()), FlowUi::Icon::Information);
        return;
    }
    if (!ui_.AskYesNo("Do you want to set the KTPZ's clock using the PC clock?", FlowUi::Icon::None, false))
        return;
    bool set = false;
    int64_t now = 0;
    std::string reason;
    {
        FlowUi::Wait wait(ui_);
        TpzUser unit(link_, kUnitAddress);
        for (int attempt = 0; attempt < kClockAttempts && !set; ++attempt) {
            now = clock_();
            set = unit.SetClock(now);
        }
        if (!set)
            reason = LinkFailureReason(unit.LastFailure());
    }
    if (set)
        ui_.Message(kClockSet + ClockText(now), FlowUi::Icon::Information);
    else
        ui_.Message(WithReason("Failed to set clock on the KTPZ", reason), FlowUi::Icon::Error);
}

} // namespace tpz_config
