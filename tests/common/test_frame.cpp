#include "Crc.h"
#include "Frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

Frame* FrameOf(const char* text)
{
    Frame* f = FrameAlloc();
    f->length = uint32_t(std::strlen(text));
    std::memcpy(f->body, text, f->length);
    return f;
}

TEST(Fcs, CheckValueOf123456789)
{
    Frame* f = FrameOf("123456789");
    EXPECT_EQ(AppendFcs(f), 11u);
    EXPECT_EQ(f->body[9], 0x6E);
    EXPECT_EQ(f->body[10], 0x90);
    EXPECT_TRUE(CheckFcs(f));
    f->body[4] ^= 0x01;
    EXPECT_FALSE(CheckFcs(f)) << "one changed byte";
    FrameFree(f);
}

TEST(Fcs, ShortFramesAndStrip)
{
    Frame* f = FrameAlloc();
    for (uint32_t len : {0u, 1u}) {
        f->length = len;
        EXPECT_FALSE(CheckFcs(f)) << len;
    }
    f->length = 2;
    StripFcs(f);
    EXPECT_EQ(f->length, 0u);
    f->length = 1;
    StripFcs(f);
    EXPECT_EQ(f->length, 0u);
    f->length = 7;
    StripFcs(f);
    EXPECT_EQ(f->length, 5u);
    FrameFree(f);
}

TEST(Fcs, WordAndStepFormsAgreeWithBytes)
{
    const uint8_t bytes[] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36};
    const uint16_t words[] = {0x3231, 0x3433, 0x3635};
    uint16_t stepped = kFcsInit;
    for (uint8_t b : bytes)
        stepped = Fcs16Step(b, stepped);
    EXPECT_EQ(Fcs16Update(bytes, 6, kFcsInit), stepped);
    EXPECT_EQ(Fcs16UpdateWords(words, 3, kFcsInit), stepped);
}

TEST(Crc32, StandardCheckValue)
{
    const uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(~Crc32Update(text, 9, 0xFFFFFFFFu), 0xCBF43926u);
    uint32_t stepped = 0xFFFFFFFFu;
    for (uint8_t b : text)
        stepped = Crc32Step(b, stepped);
    EXPECT_EQ(~stepped, 0xCBF43926u);
    const uint16_t words[] = {0x3231, 0x3433};
    EXPECT_EQ(Crc32UpdateWords(words, 2, 0xFFFFFFFFu), Crc32Update(text, 4, 0xFFFFFFFFu));
}

// The pool is process-wide and the tests before this one have used it, so
// the counts are taken relative to what it holds at the start; no frame is
// held between tests.
TEST(FramePool, GrowsToPeakUseAndRefusesLinkedFrames)
{
    FramePoolInit(0);
    int start = 0, free = 0;
    FramePoolStats(start, free);
    EXPECT_EQ(free, start);

    std::vector<Frame*> held;
    for (int i = 0; i < start + 1; ++i)
        held.push_back(FrameAlloc());
    int total = 0;
    FramePoolStats(total, free);
    EXPECT_EQ(total, start + 1);
    EXPECT_EQ(free, 0);
    for (Frame* f : held) {
        EXPECT_EQ(f->next, f);
        EXPECT_EQ(f->length, 0u);
    }

    FramePoolInit(0);
    FramePoolStats(total, free);
    EXPECT_EQ(total, start + 1) << "a second init changes nothing";

    for (Frame* f : held)
        FrameFree(f);
    FramePoolStats(total, free);
    EXPECT_EQ(total, start + 1);
    EXPECT_EQ(free, start + 1);
}

// 0 when the first init of the process added its 12 frames to what the
// pool counted: one frame when one was taken and given back before it.
int FirstInitAdds12(bool frameBefore)
{
    if (frameBefore)
        FrameFree(FrameAlloc());
    FramePoolInit(0);
    int total = 0, free = 0;
    FramePoolStats(total, free);
    const int expected = frameBefore ? 13 : 12;
    return total == expected && free == expected ? 0 : 1;
}

// Only a process of its own shows what the first init does: the threadsafe
// style runs each statement in a fresh run of this program.
TEST(FramePool, FirstInitOfAProcessAdds12Frames)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(FirstInitAdds12(false)), ::testing::ExitedWithCode(0), "") << "an empty pool";
    EXPECT_EXIT(std::_Exit(FirstInitAdds12(true)), ::testing::ExitedWithCode(0), "")
        << "a frame taken and given back before the init";
}

#ifdef NDEBUG
TEST(FramePool, StillLinkedFrameIsNotTakenBack)
{
    FramePoolInit(0);
    Frame* a = FrameAlloc();
    Frame* b = FrameAlloc();
    a->next = b; // as if a were still in a queue
    int total = 0, before = 0, after = 0;
    FramePoolStats(total, before);
    FrameFree(a);
    FrameFree(nullptr);
    FramePoolStats(total, after);
    EXPECT_EQ(after, before);
    a->next = a;
    FrameFree(a);
    FrameFree(b);
}
#endif

} // namespace
