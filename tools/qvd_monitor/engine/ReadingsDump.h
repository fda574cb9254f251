#pragma once

#include "MonitorDumpFile.h"
#include "QvdfConfig.h"
#include "ReadingsStore.h"

#include <string>

namespace qvd_monitor {

// The readings file ("readings.csv"): both panels' main readings, breakers
// and subfeeds from one copy of the store, with the configuration's names,
// counts and CT numbers. Names are quoted CSV fields.
std::string ReadingsDumpText(const QvdfConfig& config, const ReadingsStore::Snapshot& readings);
// A note that is not empty (stale readings: from before the unit stopped
// answering) goes on the first line, followed by an empty line.
DumpFileResult WriteReadingsDump(const std::string& path, const QvdfConfig& config,
                                 const ReadingsStore::Snapshot& readings, const std::string& note = std::string());

// The configuration text dump ("config.qvdf.txt") of the configuration read
// at start-up; Ok only after the file was written and closed.
DumpFileResult WriteConfigurationDump(const std::string& path, const QvdfConfig& config);

} // namespace qvd_monitor
