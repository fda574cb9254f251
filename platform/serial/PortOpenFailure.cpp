/*
 * Turns the errno and the failed step of a serial open into a single line for the user. Classify
 * maps errno to a Kind. Reason picks the wording for that Kind and, on a permission refusal, asks
 * DevicePermission for the node's owner, group, mode and advice.
 */
#include "PortOpenFailure.h"

#include "DevicePermission.h"

#include <cerrno>
#include <cstring>

namespace PortOpenFailure {
namespace {

// An empty path, for a number with no device, leaves only the COM name, e.g. "COM3"; otherwise it
// is "COM3 (/dev/ttyUSB2)".
std::string Name(int comPort, const std::string& path)
{
    const std::string port = "COM" + std::to_string(comPort);
    return path.empty() ? port : port + " (" + path + ")";
}

} // namespace

Kind Classify(int err, SerialPort::Step step)
{
    switch (err) {
    case 0:
        return Kind::None;
    case EBUSY:
        return Kind::InUse;
    case EACCES:
    case EPERM:
        return Kind::NoPermission;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return Kind::NoDevice;
    case ENOTTY:
        return Kind::NotSerialPort;
    default:
        break;
    }
    // The step only decides errno values the switch did not match. For example, EACCES at
    // SetAttributes is still NoPermission, while EIO there is SetupFailed.
    if (step == SerialPort::Step::GetAttributes || step == SerialPort::Step::SetAttributes)
        return Kind::SetupFailed;
    return Kind::Other;
}

std::string NoPermissionLine(int comPort, const std::string& path, const std::string& explanation)
{
    const std::string port = "COM" + std::to_string(comPort);
    if (explanation.empty())
        return "No permission to open " + Name(comPort, path) + ".";
    // The explanation already begins with the device path, so the port is named without its path
    // here.
    return "No permission to open " + port + ": " + explanation;
}

std::string Reason(int comPort, const std::string& path, int err, SerialPort::Step step)
{
    const std::string name = Name(comPort, path);
    switch (Classify(err, step)) {
    case Kind::None:
        return std::string();
    case Kind::InUse:
        return name + " is in use by another program.";
    case Kind::NoPermission:
        // Without a path there is no node to examine, so the short line with the COM name alone is
        // used.
        return NoPermissionLine(comPort, path, path.empty() ? std::string() : DevicePermission::Explain(path));
    case Kind::NoDevice:
        if (path.empty())
            return name + " has no device.";
        return name + " has no device: the adapter may be unplugged.";
    case Kind::NotSerialPort:
        return name + " is not a serial port.";
    case Kind::SetupFailed:
        return name + " would not take its line settings: " + std::strerror(err) + ".";
    case Kind::Other:
        break;
    }
    // Other ends here with the generic line carrying the OS's own text for err.
    return name + " could not be opened: " + std::strerror(err) + ".";
}

} // namespace PortOpenFailure
