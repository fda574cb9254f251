#include "TargetInfo.h"

#include <gtest/gtest.h>

using program_common::TargetInfo;

namespace {

// The one instance comes back to a program's start: nothing known of a
// unit, the schema the program starts from (the KTPZ programs and
// QVDF-Config take 1, QvdMonitor none).
TEST(TargetInfoTest, ResetGivesAFreshStart)
{
    for (uint16_t start : {TargetInfo::kAssumedSchema, TargetInfo::kNoSchema}) {
        SCOPED_TRACE(start);
        TargetInfo& info = TargetInfo::Current();
        info.schema = 7;
        info.requiredSchema = 5;
        info.connected = true;
        info.infoText = "KTPZ MAIN";
        info.build = 35;
        info.firmwareVersion = "KTPZ";
        TargetInfo::Reset(start);
        EXPECT_EQ(&TargetInfo::Current(), &info);
        EXPECT_EQ(info.schema, start);
        EXPECT_EQ(info.requiredSchema, 0);
        EXPECT_FALSE(info.connected);
        EXPECT_EQ(info.infoText, "");
        EXPECT_EQ(info.build, 0);
        EXPECT_EQ(info.firmwareVersion, "");
    }
    TargetInfo::Reset();
    EXPECT_EQ(TargetInfo::Current().schema, 1);
}

} // namespace
