// The monitor window's dumps: the readings and the configuration through
// the file dialog, the event logs through the event-log window.
#include "MonitorDlg.h"

#include "EventLogDlg.h"
#include "FormatStr.h"
#include "MonitorDumpFile.h"
#include "Prompt.h"
#include "ReadingsDump.h"

void MonitorDlg::OnDumpReadings()
{
    if (!engine_)
        return;
    Prompt::FileRequest request;
    request.save = true;
    request.caption = "Save As";
    request.wildcard = "QVDF Readings Dump (*.csv)|*.csv";
    request.defaultName = "readings.csv";
    request.defaultExtension = "csv";
    std::string path;
    if (!Prompt::File(request, path))
        return;
    const DumpFileResult result = WriteReadingsDump(path, engine_->Config(), engine_->Readings().Copy(),
                                                    linkStatus_.DumpNote());
    if (!result.Ok())
        Prompt::Message(result.Message(path), Prompt::Buttons::Ok, Prompt::Icon::Error);
}

void MonitorDlg::OnDumpEventLog()
{
    if (eventLog_)
        eventLog_->DumpEventLog();
}

void MonitorDlg::OnDumpConfiguration()
{
    if (!engine_)
        return;
    Prompt::FileRequest request;
    request.save = true;
    request.caption = "Save As";
    request.wildcard = "QVDF Config Dump (*.qvdf.txt)|*.qvdf.txt";
    request.defaultName = "config.qvdf.txt";
    request.defaultExtension = "qvdf.txt";
    std::string path;
    if (!Prompt::File(request, path))
        return;
    const DumpFileResult result = WriteConfigurationDump(path, engine_->Config());
    if (result.Ok())
        Prompt::Message(FormatStr("Successfully dumped configuration to: %s", path));
    else
        Prompt::Message(result.Message(path), Prompt::Buttons::Ok, Prompt::Icon::Error);
}
