#pragma once

#include "QvdMonitorUi.h"

namespace monitor_common {
struct LinkStatus;
}

namespace qvd_monitor {

class QvdMonitorEngine;

// The monitor's three dump files as the user meets them: the save dialog
// with the file's own type and name, the file written, and a failure told
// with the file's path and the system's reason on a line of its own. Only
// the configuration dump says it succeeded. GUI thread.
class DumpFlows {
public:
    // The save dialogs of the three dumps.
    static const QvdMonitorUi::SaveFileChoice kReadingsFile;
    static const QvdMonitorUi::SaveFileChoice kEventLogFile;
    static const QvdMonitorUi::SaveFileChoice kConfigurationFile;

    // serviceUser: the event-log file holds the Service log too.
    DumpFlows(QvdMonitorEngine& engine, QvdMonitorUi& ui, bool serviceUser)
        : engine_(engine), ui_(ui), serviceUser_(serviceUser)
    {
    }

    // Both panels from one copy of the readings store; while the line is
    // not live the file opens with the line's note that its values are old.
    void DumpReadings(const monitor_common::LinkStatus& line);
    void DumpEventLog();
    // The configuration read at start-up as its text dump.
    void DumpConfiguration();

private:
    QvdMonitorEngine& engine_;
    QvdMonitorUi& ui_;
    bool serviceUser_;
};

} // namespace qvd_monitor
