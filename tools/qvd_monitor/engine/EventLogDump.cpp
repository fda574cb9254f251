/*
 * Builds the event-log CSV text: one titled section per log, each with a header line and one row
 * per entry. The text is then written out through WriteDumpFile.
 */
#include "EventLogDump.h"

#include "EventFormat.h"
#include "FormatStr.h"

#include <mutex>

namespace qvd_monitor {

std::string EventLogCsvText(EventLogSet& logs, bool serviceUser)
{
    static const char* const kTitles[EventLogSet::kLogs] = {"PANEL A", "PANEL B", "SERVICE"};
    std::string out;
    // Without the service user only logs 0 and 1 (panels A and B) are written, and the SERVICE
    // section is left out.
    const int shown = serviceUser ? EventLogSet::kLogs : 2;
    for (int log = 0; log < shown; ++log) {
        out += FormatStr("%s EVENT LOG\n\n", kTitles[log]);
        out += "Index, Timestamp, Event Description\n";
        EventLogStore& store = logs.Log(log);
        {
            // lock_guard works because EventLogStore has lowercase lock and unlock. The lock is
            // held for the whole walk, since List may only be read under it.
            std::lock_guard<EventLogStore> guard(store);
            for (const QvdUser::Event& e : store.List()) {
                const auto row = EventRow(e);
                // Only the description is quoted; the index and time texts go out as they are.
                out += row[0] + ", " + row[1] + ", " + QuoteCsv(row[2]) + "\n";
            }
        }
        out += "\n";
    }
    return out;
}

DumpFileResult WriteEventLogCsv(const std::string& path, EventLogSet& logs, bool serviceUser)
{
    return WriteDumpFile(path, EventLogCsvText(logs, serviceUser));
}

} // namespace qvd_monitor
