// QvdMonitor's cost to the host while it polls a unit at line speed
// (MonitorPolling.h): the simulated QVDF has two panels of 84 breakers and
// 16 subfeeds.
#include "DialogDriver.h"
#include "MonitorDlg.h"
#include "MonitorIds.h"
#include "MonitorPolling.h"
#include "QvdMonitorForms.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TargetInfo.h"

#include <memory>

namespace {

struct QvdMonitor {
    using Unit = SimQvdf;
    static constexpr const char* kName = "QvdMonitor";
    static constexpr int kComPort = 26;
    static constexpr const char* kConnectTitle = "Connect to QVDF";
    static constexpr int kPortList = qvd_monitor::kConnectIds.portList;

    static void Load(SimQvdf& sim) { sim.LoadConfig(FullConfig()); }
    static void ResetTarget() { program_common::TargetInfo::Reset(program_common::TargetInfo::kNoSchema); }
    static std::unique_ptr<qvd_monitor::MonitorDlg> NewWindow()
    {
        return std::make_unique<qvd_monitor::MonitorDlg>(false);
    }
    static bool Polling(qvd_monitor::MonitorDlg& window)
    {
        return window.Running() && !DialogDriver::Text(window, qvd_monitor::MonitorIds::kClock).empty();
    }
};

const auto* const kPolling = RegisterMonitorPolling<QvdMonitor>("BM_QvdMonitorPolling");

} // namespace
