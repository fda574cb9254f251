// TpzMonitor's cost to the host while it polls a unit at line speed
// (MonitorPolling.h): the simulated KTPZ has a log to load at the start, as
// a unit in service has one.
#include "DialogDriver.h"
#include "MonitorIds.h"
#include "MonitorPolling.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorDlg.h"
#include "TpzMonitorForms.h"
#include "TpzSamples.h"

#include <cstdint>
#include <memory>

namespace {

struct TpzMonitor {
    using Unit = SimKtpz;
    static constexpr const char* kName = "TpzMonitor";
    static constexpr int kComPort = 27;
    static constexpr const char* kConnectTitle = "Connect to TPZ";
    static constexpr int kPortList = tpz_monitor::kConnectIds.portList;

    static void Load(SimKtpz& sim)
    {
        sim.SetConfig(SampleTpzUnitConfig());
        for (uint16_t k = 0; k < 40; ++k)
            sim.AddEvent(uint16_t(2000 + 2 * (k % 4)), 0, 0);
    }
    static void ResetTarget() { program_common::TargetInfo::Reset(); }
    static std::unique_ptr<tpz_monitor::TpzMonitorDlg> NewWindow()
    {
        return std::make_unique<tpz_monitor::TpzMonitorDlg>(nullptr, false);
    }
    static bool Polling(tpz_monitor::TpzMonitorDlg& window)
    {
        return window.Attached() && !DialogDriver::Text(window, tpz_monitor::MonitorIds::kClockField).empty();
    }
};

const auto* const kPolling = RegisterMonitorPolling<TpzMonitor>("BM_TpzMonitorPolling");

} // namespace
