/*
 * Checks the one-line reason `PortOpenFailure::Reason` gives for a failed port open, built from
 * the COM number, the device path, the errno and the step that failed. An errno of 0 gives an
 * empty line, and an empty path drops the parenthesised path. For a permission error on a node
 * that exists, the line goes on with the node's owner, group and mode.
 */
#include "PortOpenFailure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace {

using Step = SerialPort::Step;

// In these cases the errno picks the sentence: `EBUSY` reads the same at `Step::Lock` and
// `Step::Open`. `EIO` and `EMFILE` end with the system's error text.
TEST(PortOpenFailure, EachCauseHasItsOwnLine)
{
    const struct {
        int err;
        Step step;
        const char* path;
        const char* line;
    } cases[] = {
        {0, Step::None, "/dev/ttyUSB0", ""},
        {EBUSY, Step::Lock, "/dev/ttyUSB0", "COM1 (/dev/ttyUSB0) is in use by another program."},
        {EBUSY, Step::Open, "/dev/ttyUSB0", "COM1 (/dev/ttyUSB0) is in use by another program."},
        {ENOENT, Step::Open, "/dev/ttyUSB0", "COM1 (/dev/ttyUSB0) has no device: the adapter may be unplugged."},
        {ENXIO, Step::Open, "/dev/ttyUSB0", "COM1 (/dev/ttyUSB0) has no device: the adapter may be unplugged."},
        {ENODEV, Step::Open, "", "COM1 has no device."},
        {ENOTTY, Step::GetAttributes, "/dev/null", "COM1 (/dev/null) is not a serial port."},
        {EACCES, Step::Open, "", "No permission to open COM1."},
        {EPERM, Step::Open, "/nonexistent/ttyUSB0", "No permission to open COM1 (/nonexistent/ttyUSB0)."},
        {EIO, Step::SetAttributes, "/dev/ttyUSB0",
         "COM1 (/dev/ttyUSB0) would not take its line settings: Input/output error."},
        {EMFILE, Step::None, "/dev/ttyUSB0", "COM1 (/dev/ttyUSB0) could not be opened: Too many open files."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        // Every case uses COM1, so each expected line names COM1.
        EXPECT_EQ(PortOpenFailure::Reason(1, c.path, c.err, c.step), c.line);
    }
}

// A node this user may not open is explained from its owner, group and mode.
TEST(PortOpenFailure, NoPermissionTellsTheNodesOwnerAndMode)
{
    // `mkstemp` creates a file owned by this user with mode 0600. The call is handed `EACCES`
    // directly, so the check holds for root too.
    char node[] = "/tmp/port-open-failure-XXXXXX";
    const int fd = ::mkstemp(node);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string line = PortOpenFailure::Reason(7, node, EACCES, Step::Open);
    // The reason is followed by a colon and the node's ownership line, not by a period.
    EXPECT_EQ(line.rfind("No permission to open COM7: " + std::string(node) + " is owned by ", 0), 0u) << line;
    EXPECT_NE(line.find(", mode -rw-------. "), std::string::npos) << line;
    ::unlink(node);
}

} // namespace
