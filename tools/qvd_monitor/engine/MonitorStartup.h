#pragma once

#include "LinkFailure.h"
#include "StartupOutcome.h"

#include <cstdint>

namespace program_common {
struct TargetInfo;
}

namespace qvd_monitor {

class QvdMonitorEngine;
class QvdMonitorUi;

// QvdMonitor's way from its start to polling, run once on the window's
// start-up message: connect dialog, schema check, configuration, title,
// identification, and the worker's release. A unit whose schema is refused
// or whose configuration cannot be read closes the channel and brings the
// connect dialog back; a schema that could not be read at all, or a
// configuration record that could not, is told with the reason of its last
// request. Writes the attached unit's description into target.
// GUI thread; blocks it for the requests and pauses.
class MonitorStartup {
public:
    // kLeave: the connect dialog was closed; kReleased: the configuration
    // is loaded and the worker polls.
    using Outcome = monitor_common::StartupOutcome;

    static constexpr uint16_t kRequiredSchema = 5;
    // Schema reads: a failure after this many earlier ones ends them (12
    // requests at most), with a pause before each next one.
    static constexpr int kSchemaFailuresBeforeGiveUp = 10;
    static constexpr int kSchemaPauseMs = 100;
    static constexpr int kConfigRetries = 10;
    static constexpr int kIdentifyTries = 10;

    MonitorStartup(QvdMonitorEngine& engine, QvdMonitorUi& ui, program_common::TargetInfo& target, bool serviceUser)
        : engine_(engine), ui_(ui), target_(target), serviceUser_(serviceUser)
    {
    }

    Outcome Run();

private:
    // None once the schema was read; else why its last request failed.
    LinkFailure ReadSchema();
    bool SchemaAccepted() const;
    // False with why the record that could not be read failed.
    bool LoadConfiguration(LinkFailure& why);
    // False after telling the user the unit is not a QVDF. Ten failed
    // requests leave the unit unidentified but watched.
    bool Identify();

    QvdMonitorEngine& engine_;
    QvdMonitorUi& ui_;
    program_common::TargetInfo& target_;
    bool serviceUser_;
};

} // namespace qvd_monitor
