#pragma once

#include "SerialPort.h"

#include <string>

// Why a COM port would not open, told from the errno and the step of the
// failed open, in one line for the user under the program's own message.
namespace PortOpenFailure {

enum class Kind {
    None,          // no failure (errno 0)
    InUse,         // EBUSY: another program has the port, or holds its advisory lock
    NoPermission,  // EACCES, EPERM
    NoDevice,      // ENOENT, ENODEV, ENXIO: nothing at the path, or no path for the number
    NotSerialPort, // ENOTTY: a file, FIFO, folder or character device that is no terminal
    SetupFailed,   // any other errno of the line-settings steps
    Other,
};

Kind Classify(int err, SerialPort::Step step = SerialPort::Step::Open);

// "No permission to open COM3: " and the explanation (DevicePermission's
// owner, group, mode and advice), or "No permission to open COM3 (path)."
// when there is none.
std::string NoPermissionLine(int comPort, const std::string& path, const std::string& explanation);

// The line for the open of COM comPort at path (empty when the number has
// no device path) that failed with err at step; empty when err is 0. A
// permission refusal is explained from the device node as it is now.
std::string Reason(int comPort, const std::string& path, int err, SerialPort::Step step);

} // namespace PortOpenFailure
