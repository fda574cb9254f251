/*
 * Checks how COM numbers map to device paths and how `SerialPort` opens, configures, shares and
 * refuses devices. The `ComPortTable` tests clear overrides and environment variables before
 * checking defaults and the order of precedence. `PtyFixture` gives each test a fresh
 * pseudo-terminal: `SerialPort` opens the slave by its path, while the test reads and writes the
 * master end to see what the port sent and to feed it bytes.
 */
#include "ComPortTable.h"
#include "SerialPort.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct TableCase {
    int com;
    const char* path;
};

// COM1–8 map to ttyUSB0–7, COM9–16 to ttyACM0–7 and COM17–32 to ttyS0–15, e.g. COM17 is ttyS0.
// Numbers outside 1–32 have no path.
const TableCase kDefaults[] = {
    {1, "/dev/ttyUSB0"},
    {8, "/dev/ttyUSB7"},
    {9, "/dev/ttyACM0"},
    {16, "/dev/ttyACM7"},
    {17, "/dev/ttyS0"},
    {32, "/dev/ttyS15"},
    {0, ""},
    {33, ""},
    {-1, ""},
};

TEST(ComPortTable, DefaultsAndRange)
{
    // Overrides and `PDU_COM<n>` variables are removed first, so only the built-in defaults can
    // answer.
    ComPortTable::ClearOverrides();
    for (const TableCase& c : kDefaults) {
        std::string var = "PDU_COM" + std::to_string(c.com);
        ::unsetenv(var.c_str());
        EXPECT_EQ(ComPortTable::DevicePath(c.com), c.path) << "COM" << c.com;
    }
}

// `PDU_COM3` wins over an override, which wins over the default. Setting an empty override falls
// back to the default, and an override for COM40, outside the table, is ignored.
TEST(ComPortTable, EnvironmentBeatsOverrideBeatsDefault)
{
    ::unsetenv("PDU_COM3");
    ComPortTable::SetOverride(3, "/dev/ttyXR3");
    EXPECT_EQ(ComPortTable::DevicePath(3), "/dev/ttyXR3");
    ::setenv("PDU_COM3", "/dev/pts/77", 1);
    EXPECT_EQ(ComPortTable::DevicePath(3), "/dev/pts/77");
    ::unsetenv("PDU_COM3");
    ComPortTable::SetOverride(3, "");
    EXPECT_EQ(ComPortTable::DevicePath(3), "/dev/ttyUSB2");
    ComPortTable::SetOverride(40, "/dev/null");
    EXPECT_EQ(ComPortTable::DevicePath(40), "");
}

class PtyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        char name[128];
        // The slave's name is the path the tests open, as a user would name a real port.
        ASSERT_EQ(::ttyname_r(slave_, name, sizeof name), 0);
        path_ = name;
    }
    void TearDown() override
    {
        ::close(master_);
        ::close(slave_);
    }
    int master_ = -1, slave_ = -1;
    std::string path_;
};

// The port must come up raw at 8 data bits, no parity, one stop bit, with neither canonical input
// nor echo.
TEST_F(PtyFixture, OpensRawAndMovesBytesBothWays)
{
    SerialPort port;
    ASSERT_TRUE(port.Open(path_, 115200)) << port.LastError();
    termios tio;
    ASSERT_EQ(::tcgetattr(port.Fd(), &tio), 0);
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(tio.c_cflag & PARENB);
    EXPECT_FALSE(tio.c_cflag & CSTOPB);
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B115200));

    // CR, LF, XON and XOFF are bytes a cooked terminal would translate or act on. Reading all six
    // unchanged from the master shows the port passes them through.
    const uint8_t out[] = {0x7E, 0x0A, 0x0D, 0x11, 0x13, 0x7E};
    ASSERT_TRUE(port.WriteAll(out, sizeof out, 1000));
    EXPECT_TRUE(port.Drain());
    uint8_t got[16];
    ASSERT_EQ(::read(master_, got, sizeof got), ssize_t(sizeof out)) << "no translation of CR, LF, XON, XOFF";
    EXPECT_EQ(0, std::memcmp(got, out, sizeof out));

    uint8_t in[8];
    // `Read` on an empty port returns 0 at once instead of blocking.
    EXPECT_EQ(port.Read(in, sizeof in), 0) << "nothing waiting: " << port.LastError();
    ASSERT_EQ(::write(master_, "\r\n", 2), 2);
    // The pty hands the bytes on from a kernel worker: wait until the port
    // has them (10 s, a cap against hanging), not for a fixed time.
    ssize_t received = 0;
    // Each poll waits up to 1 s. Partial reads add up in `received` until both bytes are in or 10
    // polls have passed.
    for (int polls = 0; received < 2 && polls < 10; ++polls) {
        pollfd ready{port.Fd(), POLLIN, 0};
        if (::poll(&ready, 1, 1000) != 1)
            continue;
        const ssize_t n = port.Read(in + received, sizeof in - size_t(received));
        ASSERT_GE(n, 0) << port.LastError();
        received += n;
    }
    EXPECT_EQ(received, 2) << "the two bytes written, after waiting up to 10 s for them";
    EXPECT_EQ(in[0], '\r');
}

// While the first port is open, both a second `Open` and `Probe` must report `EBUSY`.
TEST_F(PtyFixture, SecondOpenIsRefusedAsBusy)
{
    SerialPort first, second;
    ASSERT_TRUE(first.Open(path_, 115200));
    EXPECT_FALSE(second.Open(path_, 115200));
    EXPECT_EQ(second.LastErrno(), EBUSY) << second.LastError();
    int err = 0;
    EXPECT_FALSE(SerialPort::Probe(path_, &err));
    EXPECT_EQ(err, EBUSY);
    first.Close();
    int exclusive = -1;
    // `TIOCGEXCL` reads the terminal's exclusive flag through the slave descriptor, which the
    // fixture still holds after the port closes.
    ASSERT_EQ(::ioctl(slave_, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0) << "the terminal's exclusive mode goes with the port";
    EXPECT_TRUE(second.Open(path_, 115200)) << "free again after close";
}

// 12345 has no termios speed: the open gets past opening the device, fails when setting attributes
// with `EINVAL`, and leaves the port closed.
TEST_F(PtyFixture, UnsupportedBaudFailsAtConfiguration)
{
    SerialPort port;
    EXPECT_FALSE(port.Open(path_, 12345));
    EXPECT_EQ(port.LastStep(), SerialPort::Step::SetAttributes);
    EXPECT_EQ(port.LastErrno(), EINVAL);
    EXPECT_FALSE(port.IsOpen());
}

// A missing node fails at the open step with `ENOENT`. `/dev/null` opens but fails at reading
// terminal attributes with `ENOTTY`.
TEST(SerialPort, MissingDeviceAndNonTerminal)
{
    SerialPort port;
    EXPECT_FALSE(port.Open("/dev/pdu-no-such-port", 115200));
    EXPECT_EQ(port.LastErrno(), ENOENT);
    EXPECT_EQ(port.LastStep(), SerialPort::Step::Open);
    EXPECT_FALSE(port.LastError().empty());

    EXPECT_FALSE(port.Open("/dev/null", 115200)) << "not a terminal";
    EXPECT_EQ(port.LastStep(), SerialPort::Step::GetAttributes);
    EXPECT_EQ(port.LastErrno(), ENOTTY);

    int err = 0;
    EXPECT_FALSE(SerialPort::Probe("/dev/pdu-no-such-port", &err));
    EXPECT_EQ(err, ENOENT);
}

TEST_F(PtyFixture, PermissionDeniedIsTold)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root bypasses file permissions";
    // The pseudo-terminal is ours, so we may take our own access away.
    ASSERT_EQ(::chmod(path_.c_str(), 0), 0);
    SerialPort port;
    EXPECT_FALSE(port.Open(path_, 115200));
    EXPECT_EQ(port.LastErrno(), EACCES);
    int err = 0;
    EXPECT_FALSE(SerialPort::Probe(path_, &err));
    EXPECT_EQ(err, EACCES);
}

// What a COM override may name by mistake. Only the terminal is a port; a
// path that is no character device is not even opened (as root, a file
// such as /etc/passwd would otherwise be opened for writing and locked).
TEST_F(PtyFixture, OnlyATerminalIsAPort)
{
    // The file and the FIFO are made in a private folder, so the non-device cases don't depend on
    // what exists elsewhere.
    char folder[] = "/tmp/pdu-notaport-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/file", fifo = std::string(folder) + "/fifo";
    ::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string path;
        bool opened; // may be opened to be told apart
        int error;
    } cases[] = {
        {"a regular file", file, false, ENOTTY}, {"a FIFO", fifo, false, ENOTTY},
        {"a folder", folder, false, ENOTTY},     {"a character device that is no terminal", "/dev/null", true, ENOTTY},
        {"a pseudo-terminal", path_, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For nodes that must not be opened, an `IN_OPEN` watch records any open by `Probe` or
        // `Open`. No watch is added for the nodes that may be opened, so their read below finds
        // nothing.
        int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        if (!c.opened) {
            ASSERT_GE(::inotify_add_watch(watch, c.path.c_str(), IN_OPEN), 0);
        }
        int err = -1;
        EXPECT_EQ(SerialPort::Probe(c.path, &err), c.error == 0);
        EXPECT_EQ(err, c.error) << std::strerror(err);
        SerialPort port;
        EXPECT_EQ(port.Open(c.path, 115200), c.error == 0);
        EXPECT_EQ(port.LastErrno(), c.error) << port.LastError();
        inotify_event events[4];
        // The inotify descriptor is non-blocking, so the read fails when no event is queued; any
        // queued event means one of the calls opened the path.
        EXPECT_LT(::read(watch, events, sizeof events), 0) << "opened";
        ::close(watch);
    }
    ::unlink(file.c_str());
    ::unlink(fifo.c_str());
    ::rmdir(folder);
}

} // namespace
