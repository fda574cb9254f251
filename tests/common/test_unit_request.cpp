// The request core both unit families share: status check, short replies and
// the event-log commands, whose outputs change only on success.
#include "GzpLink.h"
#include "ScriptedUnit.h"
#include "UnitRequest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The core alone, without a family's commands.
class Request : public UnitRequest {
public:
    using UnitRequest::UnitRequest;
};

class UnitRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(9);
        ASSERT_TRUE(link_.Open(9, 115200)) << link_.LastOpenError();
    }

    ScriptedUnit unit_;
    GzpLink link_;
    Request request_{link_, 3};
};

TEST_F(UnitRequestTest, EventLogEntryIsFilledOnlyOnSuccess)
{
    struct Case {
        const char* name;
        std::vector<Bytes> replies; // empty: the unit does not answer
        bool ok;
        UnitRequest::Error error;
    };
    const Bytes full = {0x64, 0x34, 0x12, 0x78, 0x56, 0x34, 0xF2, 0x0B, 0x00, 0x0D, 0x00};
    const Case cases[] = {
        {"whole entry", {full}, true, UnitRequest::kNone},
        {"left-over bytes ignored", {Bytes{0x64, 0x34, 0x12, 0x78, 0x56, 0x34, 0xF2, 0x0B, 0x00, 0x0D, 0x00, 0xEE}},
         true, UnitRequest::kNone},
        {"ends inside param2", {Bytes(full.begin(), full.end() - 1)}, false, UnitRequest::kShortReply},
        {"status only", {Bytes{0x64}}, false, UnitRequest::kShortReply},
        {"refused", {Bytes{0x3F, 0x34, 0x12, 0x78, 0x56, 0x34, 0xF2, 0x0B, 0x00, 0x0D, 0x00}}, false,
         UnitRequest::kRefused},
        {"empty reply", {Bytes{}}, false, UnitRequest::kRefused},
        {"no reply", {}, false, UnitRequest::kNoReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.replies.empty())
            unit_.Script({});
        else
            unit_.Script({c.replies[0]});
        unit_.ClearLog();
        UnitRequest::Event event;
        event.index = 1;
        event.id = 2;
        event.time = 3;
        event.param1 = 4;
        event.param2 = 5;
        EXPECT_EQ(request_.GetEventLogEntry(2, 0x0107, event), c.ok);
        EXPECT_EQ(request_.LastError(), c.error);
        ASSERT_EQ(unit_.Log().size(), 1u);
        EXPECT_EQ(unit_.Log()[0].address, 3);
        EXPECT_EQ(unit_.Log()[0].payload, (Bytes{19, 2, 0x07, 0x01}));
        if (c.ok) {
            EXPECT_EQ(event.index, 0x0107) << "the index asked for";
            EXPECT_EQ(event.id, 0x1234);
            EXPECT_EQ(event.time, int64_t(0xF2345678)) << "unsigned seconds, upper half zero";
            EXPECT_EQ(event.param1, 0x000B);
            EXPECT_EQ(event.param2, 0x000D);
        } else {
            EXPECT_EQ(event.index, 1);
            EXPECT_EQ(event.id, 2);
            EXPECT_EQ(event.time, 3);
            EXPECT_EQ(event.param1, 4);
            EXPECT_EQ(event.param2, 5);
        }
    }
}

TEST_F(UnitRequestTest, EventLogInfoAndTheCommandsWithoutReplyFields)
{
    uint16_t count = 9, newest = 9;
    unit_.Script({Bytes{0x64, 0x00, 0x02, 0xFF}});
    EXPECT_FALSE(request_.GetEventLogInfo(1, count, newest)) << "newest index cut";
    EXPECT_EQ(count, 9);
    EXPECT_EQ(newest, 9);

    unit_.Script({Bytes{0x64, 0x00, 0x02, 0xFF, 0xFF}, Bytes{0x64}, Bytes{0x64}});
    unit_.ClearLog();
    ASSERT_TRUE(request_.GetEventLogInfo(1, count, newest));
    EXPECT_EQ(count, 512);
    EXPECT_EQ(newest, 65535);
    EXPECT_TRUE(request_.AddEvent(0, 0x0102, 0x0304, 0x0506));
    EXPECT_TRUE(request_.ClearEventLog(2));
    const std::vector<SimUnit::Request> sent = unit_.Log();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].payload, (Bytes{17, 1}));
    EXPECT_EQ(sent[1].payload, (Bytes{18, 0, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05}));
    EXPECT_EQ(sent[2].payload, (Bytes{20, 2}));
}

} // namespace
