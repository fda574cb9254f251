/*
 * Checks the deframer against wire bytes built by EncodeFrame. Each case feeds a whole byte run to
 * a fresh Deframer through Deframe, which copies out every delivered frame body, frees the frame
 * and reads the error count of each kind. A table covers idle flags, short frames, wrong check
 * sequences, bad escapes and shared flags. Two further tests probe the 4002-byte limit on a
 * frame's unstuffed contents, check bytes included.
 */
#include "Deframer.h"
#include "Frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A frame on the wire: flag, stuffed body with its check sequence, flag.
Bytes Wire(const Bytes& body)
{
    // Room for the worst case, where every body byte and both check bytes are escaped to two
    // bytes, plus the two flags: 2n + 4 + 2.
    Bytes out(2 * body.size() + 6);
    out.resize(EncodeFrame(body.data(), body.size(), out.data()));
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Deframed {
    std::vector<Bytes> frames;
    int errors[Deframer::kErrorKinds] = {};
};

Deframed Deframe(const Bytes& wire)
{
    Deframed out;
    // The delivered body has no check bytes, so it compares equal to the payload given to Wire.
    Deframer d([&out](Frame* f) {
        out.frames.emplace_back(f->body, f->body + f->length);
        FrameFree(f);
    });
    d.RxBytes(wire.data(), wire.size());
    for (int k = 0; k < Deframer::kErrorKinds; ++k)
        out.errors[k] = d.Errors(k);
    return out;
}

TEST(Stuffing, EscapesFlagAndEscapeBytes)
{
    // Each escaped byte goes out as 0x7D followed by the byte XOR 0x20 (0x7E becomes 0x7D 0x5E).
    // The two bytes before the closing flag are the check sequence.
    EXPECT_EQ(Wire({0x01, 0x7E, 0x02, 0x7D}), (Bytes{0x7E, 0x01, 0x7D, 0x5E, 0x02, 0x7D, 0x5D, 0x74, 0xEB, 0x7E}));
}

struct DeframeCase {
    const char* name;
    Bytes wire;
    std::vector<Bytes> frames;
    int errors[Deframer::kErrorKinds];
};

const Bytes kGood = {0x10, 0x20, 0x7E, 0x7D, 0x30};

// Errors are given by kind index: one- and two-byte frames count under kind 1, a wrong check under
// kind 3, a bad escape under kind 0. A frame still waiting for its closing flag counts nothing.
const DeframeCase kCases[] = {
    {"idle flags", {0x7E, 0x7E, 0x7E}, {}, {0, 0, 0, 0}},
    {"one byte", {0x7E, 0x41, 0x7E}, {}, {0, 1, 0, 0}},
    {"two bytes", {0x7E, 0x41, 0x42, 0x7E}, {}, {0, 1, 0, 0}},
    {"three bytes, bad check", {0x7E, 0x41, 0x42, 0x43, 0x7E}, {}, {0, 0, 0, 1}},
    {"escape then flag, next frame fine", Concat({{0x7D, 0x7E}, Wire(kGood)}), {kGood}, {1, 0, 0, 0}},
    {"bad escape drops up to the flag",
     Concat({{0x7E, 0x7D, 0x41, 0x01, 0x02, 0x03}, Wire(kGood)}),
     {kGood},
     {1, 0, 0, 0}},
    {"good frame, flags shared", Concat({Wire(kGood), Wire(kGood)}), {kGood, kGood}, {0, 0, 0, 0}},
    {"no closing flag yet", {0x7E, 0x10, 0x20, 0x30, 0x40}, {}, {0, 0, 0, 0}},
};

TEST(Deframer, Table)
{
    for (const DeframeCase& c : kCases) {
        Deframed d = Deframe(c.wire);
        EXPECT_EQ(d.frames, c.frames) << c.name;
        for (int k = 0; k < Deframer::kErrorKinds; ++k)
            EXPECT_EQ(d.errors[k], c.errors[k]) << c.name << " error kind " << k;
    }
}

TEST(Deframer, LongestFrameAcceptedOneMoreByteLost)
{
    // 4000 payload bytes + 2 check bytes = the 4002 a frame can hold.
    Bytes body(4000);
    // Since 7 is odd, i * 7 mod 256 runs through every byte value, so the body includes flag and
    // escape bytes that must be stuffed.
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = uint8_t(i * 7);
    Deframed ok = Deframe(Wire(body));
    ASSERT_EQ(ok.frames.size(), 1u);
    EXPECT_EQ(ok.frames[0], body);

    // With the check bytes this makes 4003, one past the limit. The frame after it still arrives.
    body.push_back(0x55);
    Deframed lost = Deframe(Concat({Wire(body), Wire(kGood)}));
    EXPECT_EQ(lost.errors[Deframer::kTooLong], 1);
    ASSERT_EQ(lost.frames.size(), 1u) << "the next frame is received again";
    EXPECT_EQ(lost.frames[0], kGood);
}

TEST(Deframer, EscapeByteAtTheLimitCountsTooLong)
{
    // 4002 plain bytes fill the frame, so the escaped byte would be the 4003rd. It counts as too
    // long rather than as a bad escape.
    Bytes raw = {0x7E};
    raw.insert(raw.end(), 4002, 0x11);
    raw.push_back(0x7D);
    raw.push_back(0x5E);
    raw.push_back(0x7E);
    Deframed d = Deframe(raw);
    EXPECT_EQ(d.errors[Deframer::kTooLong], 1);
    EXPECT_TRUE(d.frames.empty());
}

} // namespace
