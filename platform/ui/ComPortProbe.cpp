/*
 * Probes each COM number of the port table by opening its device through the serial layer.
 * ProbeAll records each port's path, whether it opened, the errno and, after a permission refusal,
 * an explanation. RefusedNote and Note only read those results. Note adds a fallback text only
 * when nothing was refused and no port opened.
 */
#include "ComPortProbe.h"

#include "ComPortTable.h"
#include "DevicePermission.h"
#include "PortOpenFailure.h"
#include "SerialPort.h"

namespace ComPortProbe {
namespace {

using Kind = PortOpenFailure::Kind;

// Lists ports as "COM<n> (<path>)" separated by ", "; an empty list gives an empty string.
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
        // Only a permission refusal gets the owner-and-mode explanation; other errors leave
        // permission empty.
        if (PortOpenFailure::Classify(result.error) == Kind::NoPermission)
            result.permission = DevicePermission::Explain(result.path);
        results.push_back(result);
    }
    return results;
}

std::string RefusedNote(const std::vector<ComPortProbeResult>& results)
{
    // Sorts refused ports into four groups; any other kind of failure is left out of the note.
    std::vector<const ComPortProbeResult*> denied, explained, busy, notPorts;
    for (const auto& result : results) {
        if (result.available)
            continue;
        const Kind kind = PortOpenFailure::Classify(result.error);
        if (kind == Kind::NoPermission && !result.permission.empty())
            explained.push_back(&result);
        else if (kind == Kind::NoPermission)
            denied.push_back(&result);
        else if (kind == Kind::InUse)
            busy.push_back(&result);
        else if (kind == Kind::NotSerialPort)
            notPorts.push_back(&result);
    }
    std::vector<std::string> paragraphs;
    // Each explained port gets its own paragraph, first. Then one paragraph each follows for
    // unexplained permission, in use and not a serial port, joined by '\n'.
    for (const auto* port : explained)
        paragraphs.push_back(PortOpenFailure::NoPermissionLine(port->port, port->path, port->permission));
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

std::string Note(const std::vector<ComPortProbeResult>& results)
{
    std::string note = RefusedNote(results);
    if (!note.empty())
        return note;
    // Reached only with nothing refused. An offered port means an empty note, so the text below
    // appears only when no port opened.
    for (const auto& result : results)
        if (result.available)
            return note;
    // An empty list with nothing to say leaves the user nothing to choose and
    // no idea why.
    return "No serial port was found. COM1-COM8 stand for /dev/ttyUSB0-7, COM9-COM16 for /dev/ttyACM0-7 and "
           "COM17-COM32 for /dev/ttyS0-15, unless a setting names another device (README: \"Choosing the port\").";
}

} // namespace ComPortProbe
