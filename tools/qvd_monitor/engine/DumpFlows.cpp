/*
 * Runs the user's side of the three dumps. Each public method hands its dialog choice and a writer
 * lambda to the local Dump helper, which asks for a path, runs the writer with a wait indicator up
 * and reports any failure. The lambdas read the engine's configuration, a copy of the readings or
 * the event logs only after the dialog has closed. Only DumpConfiguration uses the returned path,
 * to confirm success.
 */
#include "DumpFlows.h"

#include "EventLogDump.h"
#include "FormatStr.h"
#include "LinkStatus.h"
#include "QvdMonitorEngine.h"
#include "ReadingsDump.h"

namespace qvd_monitor {

namespace {

// Chooses the file, writes it with write and tells a failure; the path
// written, or nothing when cancelled or failed.
template <typename Write>
std::optional<std::string> Dump(QvdMonitorUi& ui, const QvdMonitorUi::SaveFileChoice& choice, Write write)
{
    // If the user cancels the dialog, nothing is written and no message is shown.
    const std::optional<std::string> path = ui.ChooseSaveFile(choice);
    if (!path)
        return std::nullopt;
    DumpFileResult result;
    {
        // The wait object lives only for the write, so the wait state has ended before any message
        // box opens.
        FlowUi::Wait wait(ui);
        result = write(*path);
    }
    if (result.Ok())
        return path;
    // The failure text holds the chosen path and the system's reason.
    ui.Message(result.Message(*path), FlowUi::Icon::Error);
    return std::nullopt;
}

} // namespace

const QvdMonitorUi::SaveFileChoice DumpFlows::kReadingsFile{"QVDF Readings Dump (*.csv)|*.csv", "readings.csv", "csv"};
const QvdMonitorUi::SaveFileChoice DumpFlows::kEventLogFile{"QVDF Event Log Dump (*.csv)|*.csv", "eventlog.csv", "csv"};
const QvdMonitorUi::SaveFileChoice DumpFlows::kConfigurationFile{"QVDF Config Dump (*.qvdf.txt)|*.qvdf.txt",
                                                                 "config.qvdf.txt", "qvdf.txt"};

void DumpFlows::DumpReadings(const monitor_common::LinkStatus& line)
{
    Dump(ui_, kReadingsFile, [&](const std::string& path) {
        // The readings are copied once for this call, so both panels in the file come from the
        // same snapshot.
        return WriteReadingsDump(path, engine_.Config(), engine_.Readings().Copy(), line.DumpNote());
    });
}

void DumpFlows::DumpEventLog()
{
    Dump(ui_, kEventLogFile,
         [&](const std::string& path) { return WriteEventLogCsv(path, engine_.EventLogs(), serviceUser_); });
}

void DumpFlows::DumpConfiguration()
{
    const auto path = Dump(ui_, kConfigurationFile,
                           [&](const std::string& path) { return WriteConfigurationDump(path, engine_.Config()); });
    // Only this dump confirms success; the readings and event-log dumps stay silent when they
    // succeed.
    if (path)
        ui_.Message(FormatStr("Successfully dumped configuration to: %s", *path), FlowUi::Icon::None);
}

} // namespace qvd_monitor
