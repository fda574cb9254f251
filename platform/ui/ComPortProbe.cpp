#include "ComPortProbe.h"

#include "ComPortTable.h"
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
        results.push_back(result);
    }
    return results;
}

std::string RefusedNote(const std::vector<ComPortProbeResult>& results)
{
    std::vector<const ComPortProbeResult*> denied, busy, notPorts;
    for (const auto& result : results) {
        if (result.available)
            continue;
        if (result.error == EACCES || result.error == EPERM)
            denied.push_back(&result);
        else if (result.error == EBUSY)
            busy.push_back(&result);
        else if (result.error == ENOTTY)
            notPorts.push_back(&result);
    }
    std::string note;
    if (!denied.empty())
        note += "No permission to open " + Names(denied)
            + ". Ask for your account to be added to the 'dialout' group, then log in again.";
    if (!busy.empty()) {
        if (!note.empty())
            note += "\n";
        note += "In use by another program: " + Names(busy) + ".";
    }
    if (!notPorts.empty()) {
        if (!note.empty())
            note += "\n";
        note += "Not a serial port: " + Names(notPorts) + ".";
    }
    return note;
}

} // namespace ComPortProbe
