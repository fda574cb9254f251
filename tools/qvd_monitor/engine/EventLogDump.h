#pragma once

#include "EventLogSet.h"
#include "MonitorDumpFile.h"

#include <string>

namespace qvd_monitor {

// The event-log file ("eventlog.csv"): the PANEL A and PANEL B sections
// and, for the service user, the SERVICE section, newest entry first. Each
// store is held locked while its section is written.
std::string EventLogCsvText(EventLogSet& logs, bool serviceUser);
DumpFileResult WriteEventLogCsv(const std::string& path, EventLogSet& logs, bool serviceUser);

} // namespace qvd_monitor
