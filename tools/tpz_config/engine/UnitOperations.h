#pragma once

#include <cstdint>
#include <functional>
#include <string>

class FlowUi;
class GzpLink;
struct TpzUnitConfig;

namespace tpz_config {

// TpzConfig's operations on the attached unit: installing the record
// (write, commit, restart) and setting the unit's clock from the PC's. In
// demo mode nothing is sent and both report success. GUI thread only; each
// blocks for its requests and pauses.
class UnitOperations {
public:
    static constexpr int kDemoInstallPauseMs = 2500;
    static constexpr int kInstallPauseMs = 1000;
    static constexpr int kClockAttempts = 3;

    // clock gives the PC's time in seconds since 1970.
    UnitOperations(GzpLink& link, FlowUi& ui, bool demoMode, std::function<int64_t()> clock = {});

    // Installs config; a record not read from the unit (fromUnit false) is
    // written only when the user says so. True when installed.
    bool Install(const TpzUnitConfig& config, bool fromUnit);
    // Asks, then sends the PC's time (three attempts), and tells the result.
    void SetClock();

    // The runtime's ctime text of a time (it ends with a line feed).
    static std::string ClockText(int64_t time);

private:
    bool Send(const TpzUnitConfig& config);

    GzpLink& link_;
    FlowUi& ui_;
    bool demoMode_;
    std::function<int64_t()> clock_;
};

} // namespace tpz_config
