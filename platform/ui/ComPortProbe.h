#pragma once

#include <string>
#include <vector>

// The connect dialogs' look at COM1..COM32: each port's device is opened
// and closed at once through the serial layer; nothing is sent.
struct ComPortProbeResult {
    int port = 0;
    std::string path;
    bool available = false;
    int error = 0; // errno of the refused open; 0 when available
    // For a port refused for lack of permission: its owner, group and mode
    // and what would help (DevicePermission); empty when not known.
    std::string permission;
};

namespace ComPortProbe {

std::vector<ComPortProbeResult> ProbeAll();
// A note for the user about ports that exist but could not be opened (no
// permission, each such port with its explanation; in use by another
// program; a path that is not a serial port, such as a file named by a COM
// override); empty when there are none. Ports whose device is missing are
// left out.
std::string RefusedNote(const std::vector<ComPortProbeResult>& results);
// What the connect dialogs say below the port list: the refused ports as
// RefusedNote has them; when no port exists at all, that none was found and
// which devices the COM numbers stand for; empty when a port is offered and
// none refused.
std::string Note(const std::vector<ComPortProbeResult>& results);

} // namespace ComPortProbe
