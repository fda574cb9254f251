#include "ComPortProbe.h"

#include "ComPortTable.h"
#include "DevicePermission.h"
#include "SerialPort.h"

#include <cerrno>

namespace ComPortProbe {
namespace {

std::string Names(const std::vector<const ComPortProbeResult*>& ports)
{
    std::string names;
    for (const auto* port : ports) {
        if (!names.empty())
            names += ", ";
        names += "COM" + std::to_string(port->port) + " (" + port->path + ")";
    }
    return names;
}

} // namespace

std::vector<ComPortProbeResult> ProbeAll()
{
    std::vector<ComPortProbeResult> results;
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n) {
        ComPortProbeResult result;
        result.port = n;
        result.path = ComPortTable::DevicePath(n);
        result.available = SerialPort::Probe(result.path, &result.error);
        if (result.error == EACCES || result.error == EPERM)
            result.permission = DevicePermission::Explain(result.path);
        results.push_back(result);
    }
    return results;
}

std::string RefusedNote(const std::vector<ComPortProbeResult>& results)
{
    std::vector<const ComPortProbeResult*> denied, explained, busy, notPorts;
    for (const auto& result : results) {
        if (result.available)
            continue;
        if ((result.error == EACCES || result.error == EPERM) && !result.permission.empty())
            explained.push_back(&result);
        else if (result.error == EACCES || result.error == EPERM)
            denied.push_back(&result);
        else if (result.error == EBUSY)
            busy.push_back(&result);
        else if (result.error == ENOTTY)
            notPorts.push_back(&result);
    }
    std::vector<std::string> paragraphs;
    for (const auto* port : explained)
        paragraphs.push_back("No permission to open COM" + std::to_string(port->port) + ": " + port->permission);
    if (!denied.empty())
        paragraphs.push_back("No permission to open " + Names(denied) + ".");
    if (!busy.empty())
        paragraphs.push_back("In use by another program: " + Names(busy) + ".");
    if (!notPorts.empty())
        paragraphs.push_back("Not a serial port: " + Names(notPorts) + ".");
    std::string note;
    for (const auto& paragraph : paragraphs)
        note += (note.empty() ? "" : "\n") + paragraph;
    return note;
}

} // namespace ComPortProbe
