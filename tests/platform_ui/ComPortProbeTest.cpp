#include "ComPortProbe.h"

#include "ComPortTable.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

namespace {

TEST(ComPortProbe, RefusedNoteNamesTheDialoutGroupAndBusyPorts)
{
    std::vector<ComPortProbeResult> results = {
        {1, "/dev/ttyUSB0", true, 0},
        {2, "/dev/ttyUSB1", false, ENOENT},
        {3, "/dev/ttyUSB2", false, EACCES},
        {17, "/dev/ttyS0", false, EPERM},
        {9, "/dev/ttyACM0", false, EBUSY},
    };
    std::string note = ComPortProbe::RefusedNote(results);
    EXPECT_NE(note.find("No permission to open COM3 (/dev/ttyUSB2), COM17 (/dev/ttyS0)"), std::string::npos) << note;
    EXPECT_NE(note.find("'dialout' group"), std::string::npos);
    EXPECT_NE(note.find("In use by another program: COM9 (/dev/ttyACM0)."), std::string::npos);
    EXPECT_EQ(note.find("COM2"), std::string::npos) << "a missing device is not worth a note";
    EXPECT_EQ(ComPortProbe::RefusedNote({results[0], results[1]}), "");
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
    ASSERT_EQ(results.size(), 32u);
    for (const auto& r : results) {
        EXPECT_EQ(r.available, r.port == 12) << r.port;
        EXPECT_EQ(r.error, r.port == 12 ? 0 : ENOENT) << r.port;
    }
    EXPECT_EQ(results[11].path, name);
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
        unsetenv(("PDU_COM" + std::to_string(n)).c_str());
    close(slave);
    close(master);
}

} // namespace
