// One whole QVD exchange as bytes on the line, written out by hand from the
// command's field list: the firmware identification of a unit below schema 5
// (command 80). Our channel and the simulated unit frame with the same code,
// so only bytes fixed here catch a fault that writer and reader would share.
#include "QvdUser.h"
#include "SimQvdf.h"
#include "WireFixture.h"

#include <string>

namespace {

// Flag; destination 00, source FE, sequence 7D (stuffed 7D 5D), type 02;
// command 80 (0x50); check sequence 0x088C, low byte first; flag.
const std::vector<uint8_t> kRequest = {0x7E, 0x00, 0xFE, 0x7D, 0x5D, 0x02, 0x50, 0x8C, 0x08, 0x7E};

// Flag; destination FE, source 00, sequence 7D (stuffed), type 02; status 'd';
// name "QVDF-MAIN  " (length 11, two trailing blanks); words 0 and 0; build
// 122; hardware type 3; check sequence 0x747D (low byte 7D stuffed); flag.
const std::vector<uint8_t> kReply = {0x7E, 0xFE, 0x00, 0x7D, 0x5D, 0x02, 0x64, 0x0B, 0x00, 'Q',  'V',
                                     'D',  'F',  '-',  'M',  'A',  'I',  'N',  ' ',  ' ',  0x00, 0x00,
                                     0x00, 0x00, 0x7A, 0x00, 0x03, 0x00, 0x7D, 0x5D, 0x74, 0x7E};

class QvdWireTest : public WireFixture {};

TEST_F(QvdWireTest, ToolWritesTheRequestAndReadsTheReply)
{
    ASSERT_NO_FATAL_FAILURE(OpenTool(6));
    QvdUser user(link_, 0);
    std::string name;
    uint16_t word1 = 9, word2 = 9, build = 0, hardware = 0;
    ASSERT_TRUE(
        ToolExchange(kRequest, kReply, [&] { return user.GetFirmwareInfo(name, word1, word2, build, hardware); }));
    EXPECT_EQ(name, "QVDF-MAIN") << "a read text loses its trailing blanks";
    EXPECT_EQ(word1, 0);
    EXPECT_EQ(word2, 0);
    EXPECT_EQ(build, 122);
    EXPECT_EQ(hardware, 3);
}

TEST_F(QvdWireTest, UnitReadsTheRequestAndWritesTheReply)
{
    SimQvdf unit;
    unit.SetSchemaVersion(4);
    unit.SetFirmwareInfo("QVDF-MAIN  ", 122, 3);
    ASSERT_TRUE(unit.Start());
    UnitExchange(unit, kRequest, kReply, {80});
}

} // namespace
