/*
 * Tests ComPortProbe: how RefusedNote and Note phrase refused or missing ports, and how ProbeAll
 * goes through all 32 COM numbers of ComPortTable. PDU_COM variables and overrides point each
 * number at a pseudo-terminal, a nonexistent path or something that is not a terminal. Most tests
 * first point every number at a missing path, so that the host's real devices cannot change the
 * results. These variables are process-wide, so each such test unsets all of them at the end.
 */
#include "ComPortProbe.h"

#include "ComPortTable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ComPortProbe, RefusedNoteExplainsEachDeniedPortAndNamesBusyPorts)
{
    const std::string usb = "/dev/ttyUSB2 is owned by root:dialout, mode crw-rw----. Ask for your account to be "
                            "added to the 'dialout' group, then log in again.";
    const std::string serial = "/dev/ttyS0 is owned by root:root, mode crw-------. It is reserved for its owner, root.";
    // ENOENT is skipped. EACCES with an explanation uses that text as given, and EACCES without
    // one falls back to the path in parentheses. EBUSY ports are gathered after the permission
    // lines.
    std::vector<ComPortProbeResult> results = {
        {1, "/dev/ttyUSB0", true, 0, ""},        {2, "/dev/ttyUSB1", false, ENOENT, ""},
        {3, "/dev/ttyUSB2", false, EACCES, usb}, {17, "/dev/ttyS0", false, EPERM, serial},
        {9, "/dev/ttyACM0", false, EBUSY, ""},   {10, "/dev/ttyACM1", false, EACCES, ""},
    };
    EXPECT_EQ(ComPortProbe::RefusedNote(results),
              "No permission to open COM3: " + usb + "\nNo permission to open COM17: " + serial
                  + "\nNo permission to open COM10 (/dev/ttyACM1)."
                    "\nIn use by another program: COM9 (/dev/ttyACM0).");
    // The list holds one open port and one missing port.
    EXPECT_EQ(ComPortProbe::RefusedNote({results[0], results[1]}), "") << "a missing device is not worth a note";
}

// Below the list: the refused ports, or, when there is no port at all, that
// none was found and which devices the COM numbers stand for.
TEST(ComPortProbe, TheNoteSaysWhyTheListIsShortOrEmpty)
{
    const ComPortProbeResult open{1, "/dev/ttyUSB0", true, 0, ""};
    const ComPortProbeResult missing{2, "/dev/ttyUSB1", false, ENOENT, ""};
    const ComPortProbeResult busy{9, "/dev/ttyACM0", false, EBUSY, ""};
    const std::string none = "No serial port was found. COM1-COM8 stand for /dev/ttyUSB0-7, COM9-COM16 for "
                             "/dev/ttyACM0-7 and COM17-COM32 for /dev/ttyS0-15, unless a setting names another "
                             "device (README: \"Choosing the port\").";
    const std::string inUse = "In use by another program: COM9 (/dev/ttyACM0).";
    const struct {
        const char* name;
        std::vector<ComPortProbeResult> results;
        std::string note;
    } cases[] = {
        {"a port offered", {open, missing}, ""},
        {"a port offered, one refused", {open, busy}, inUse},
        {"every port refused", {missing, busy}, inUse},
        {"no port at all", {missing}, none},
        {"nothing probed", {}, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComPortProbe::Note(c.results), c.note) << c.name;
}

// A port refused for its permissions, probed as a user who may not open it:
// the note tells the node's owner and mode, and no group that would not help.
TEST(ComPortProbe, APortRefusedForItsPermissionsIsExplained)
{
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    // Mode 0 on the pty's node means an ordinary user cannot open it, and the note should show
    // "c---------".
    ASSERT_EQ(chmod(name, 0), 0);
    // Every number points at a missing path, so only COM5 can be refused for permissions.
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
        setenv(("PDU_COM" + std::to_string(n)).c_str(), "/nonexistent/tty", 1);
    setenv("PDU_COM5", name, 1);
    const std::string start = "No permission to open COM5: " + std::string(name) + " is owned by ";
    EXPECT_EXIT(
        {
            // Root may open anything: the probe runs as nobody then.
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                _exit(2);
            const std::string note = ComPortProbe::RefusedNote(ComPortProbe::ProbeAll());
            std::fprintf(stderr, "%s\n", note.c_str());
            const bool told = note.rfind(start, 0) == 0 && note.find(", mode c---------. ") != std::string::npos;
            _exit(told && note.find("dialout") == std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "is owned by");
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
        unsetenv(("PDU_COM" + std::to_string(n)).c_str());
    close(slave);
    close(master);
}

TEST(ComPortProbe, ProbesEveryComNumberThroughThePortTable)
{
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
        setenv(("PDU_COM" + std::to_string(n)).c_str(), "/nonexistent/tty", 1);
    setenv("PDU_COM12", name, 1);
    auto results = ComPortProbe::ProbeAll();
    // ProbeAll gives one result per COM number, in order; results[11] is COM12.
    ASSERT_EQ(results.size(), 32u);
    for (const auto& r : results) {
        EXPECT_EQ(r.available, r.port == 12) << r.port;
        // Every other number reports ENOENT for its missing path.
        EXPECT_EQ(r.error, r.port == 12 ? 0 : ENOENT) << r.port;
    }
    EXPECT_EQ(results[11].path, name);
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
        unsetenv(("PDU_COM" + std::to_string(n)).c_str());
    close(slave);
    close(master);
}

// A COM override that names something other than a terminal is refused
// and named as such, next to a good pseudo-terminal.
TEST(ComPortProbe, OverridesThatAreNoSerialPortAreNamed)
{
    char folder[] = "/tmp/pdu-probe-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/passwd", fifo = std::string(folder) + "/fifo";
    // An empty regular file is created and closed at once.
    close(open(file.c_str(), O_CREAT | O_WRONLY, 0600));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int master = -1, slave = -1;
    char pty[128] = {};
    ASSERT_EQ(openpty(&master, &slave, pty, nullptr, nullptr), 0);
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
        setenv(("PDU_COM" + std::to_string(n)).c_str(), "/nonexistent/tty", 1);
    const struct {
        int port;
        std::string path;
        bool available;
    } cases[] = {{2, file, false}, {3, fifo, false}, {4, "/dev/null", false}, {5, folder, false}, {6, pty, true}};
    for (const auto& c : cases) {
        // The case's variable is unset so the override takes effect, because a PDU_COM variable
        // would win over it.
        unsetenv(("PDU_COM" + std::to_string(c.port)).c_str());
        ComPortTable::SetOverride(c.port, c.path);
    }

    const auto results = ComPortProbe::ProbeAll();
    for (const auto& c : cases) {
        EXPECT_EQ(results[c.port - 1].available, c.available) << c.path;
        // Every override that is not a terminal is refused with ENOTTY, while the pty is
        // available.
        EXPECT_EQ(results[c.port - 1].error, c.available ? 0 : ENOTTY) << c.path;
    }
    EXPECT_EQ(ComPortProbe::RefusedNote(results),
              "Not a serial port: COM2 (" + file + "), COM3 (" + fifo + "), COM4 (/dev/null), COM5 (" + folder + ").");

    ComPortTable::ClearOverrides();
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
        unsetenv(("PDU_COM" + std::to_string(n)).c_str());
    close(slave);
    close(master);
    unlink(file.c_str());
    unlink(fifo.c_str());
    rmdir(folder);
}

} // namespace
