// One whole TPZ exchange as bytes on the line, written out by hand from the
// command's field list: an event-log entry (command 19). Our channel and the
// simulated unit frame with the same code, so only bytes fixed here catch a
// fault that writer and reader would share.
#include "SimKtpz.h"
#include "TpzUser.h"
#include "WireFixture.h"

namespace {

// Flag; destination 00, source FE, sequence 7D (stuffed 7D 5D), type 02;
// command 19 (0x13), log 0, index 381 (0x017D, low byte stuffed); check
// sequence 0xC30C, low byte first; flag.
const std::vector<uint8_t> kRequest = {0x7E, 0x00, 0xFE, 0x7D, 0x5D, 0x02, 0x13,
                                       0x00, 0x7D, 0x5D, 0x01, 0x0C, 0xC3, 0x7E};

// Flag; destination FE, source 00, sequence 7D (stuffed), type 02; status 'd';
// id 0x0107; time 1700000000 (0x6553F100); param1 126 (0x7E, stuffed 7D 5E);
// param2 0x1252; check sequence 0x327D (low byte 7D stuffed); flag.
const std::vector<uint8_t> kReply = {0x7E, 0xFE, 0x00, 0x7D, 0x5D, 0x02, 0x64, 0x07, 0x01, 0x00, 0xF1,
                                     0x53, 0x65, 0x7D, 0x5E, 0x00, 0x52, 0x12, 0x7D, 0x5D, 0x32, 0x7E};

class TpzWireTest : public WireFixture {};

TEST_F(TpzWireTest, ToolWritesTheRequestAndReadsTheReply)
{
    ASSERT_NO_FATAL_FAILURE(OpenTool(7));
    TpzUser user(link_, 0);
    TpzUser::Event event;
    ASSERT_TRUE(ToolExchange(kRequest, kReply, [&] { return user.GetEventLogEntry(0, 381, event); }));
    EXPECT_EQ(event.index, 381);
    EXPECT_EQ(event.id, 0x0107);
    EXPECT_EQ(event.time, 1700000000);
    EXPECT_EQ(event.param1, 126);
    EXPECT_EQ(event.param2, 0x1252);
}

TEST_F(TpzWireTest, UnitReadsTheRequestAndWritesTheReply)
{
    SimKtpz unit;
    unit.SetNewestIndex(380);
    unit.AddEvent(0x0107, 126, 0x1252, 1700000000);
    ASSERT_TRUE(unit.Start());
    UnitExchange(unit, kRequest, kReply, {19, 0, 0x7D, 0x01});
}

} // namespace
