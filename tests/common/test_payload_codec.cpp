/*
 * Checks the compressed payload format and the routines that build it. PayloadCodec writes a flags
 * byte, then optional substitute bytes for 0x7D and 0x7E, then data shortened by RLE, LZW or both;
 * RLE, escape substitution, the bit stream and LZW are also tested on their own. Fixed vectors pin
 * exact bytes, while seeded generators of random, text, run, float and escape-heavy data drive
 * round trips across many sizes. Malformed or oversized payloads must be refused and leave the
 * reply empty. Each low-level codec takes its length in and out: the capacity on entry, the bytes
 * used on return.
 */
#include "BitStream.h"
#include "Buffer.h"
#include "EscapeSubstitution.h"
#include "LzwCodec.h"
#include "PayloadCodec.h"
#include "RleCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Repeat(uint8_t b, int n) { return Bytes(size_t(n), b); }

// Takes the bytes of s without its terminating zero.
Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Inputs of the kinds a type-4 exchange carries, from a fixed seed.
enum class Kind { Random, Text, Runs, Floats, Escapes };

// Produces exactly n bytes of the given kind. Every kind draws from the caller's rng, so what one
// call returns depends on all earlier calls that used the same generator.
Bytes Generate(Kind kind, int n, std::mt19937& rng)
{
    Bytes out;
    out.reserve(size_t(n));
    std::uniform_int_distribution<int> byte(0, 255);
    switch (kind) {
    case Kind::Random:
        while (int(out.size()) < n)
            out.push_back(uint8_t(byte(rng)));
        break;
    case Kind::Text: {
        // Words are joined by single spaces, and the last word is cut short when it would pass n.
        static const char* const words[] = {"breaker", "panel", "feed", "alarm",  "the",  "of",   "current", "voltage",
                                            "A",       "phase", "kWh",  "rating", "12.5", "\r\n", ","};
        std::uniform_int_distribution<int> pick(0, int(sizeof words / sizeof *words) - 1);
        while (int(out.size()) < n) {
            for (const char* c = words[pick(rng)]; *c && int(out.size()) < n; ++c)
                out.push_back(uint8_t(*c));
            if (int(out.size()) < n)
                out.push_back(' ');
        }
        break;
    }
    case Kind::Runs: {
        std::uniform_int_distribution<int> length(1, 300);
        while (int(out.size()) < n) {
            // One run in four uses 0x7D or 0x7E, so escape bytes appear inside runs. Runs are 1 to
            // 300 long, so some exceed the 128 that a single RLE group holds.
            const uint8_t b = uint8_t(byte(rng) % 4 == 0 ? 0x7D + byte(rng) % 2 : byte(rng));
            for (int k = length(rng); k > 0 && int(out.size()) < n; --k)
                out.push_back(b);
        }
        break;
    }
    case Kind::Floats: {
        // A slow random walk around 230 makes successive floats share most of their upper bytes.
        // Each float is stored low byte first, and n need not be a multiple of 4.
        std::normal_distribution<float> drift(0.0f, 0.05f);
        float reading = 230.0f;
        while (int(out.size()) < n) {
            reading += drift(rng);
            uint32_t bits;
            std::memcpy(&bits, &reading, sizeof bits);
            for (int k = 0; k < 4 && int(out.size()) < n; ++k)
                out.push_back(uint8_t(bits >> (8 * k)));
        }
        break;
    }
    case Kind::Escapes: {
        std::uniform_int_distribution<int> pick(0, 9);
        while (int(out.size()) < n) {
            const int p = pick(rng);
            // Four bytes in ten are 0x7D and three in ten are 0x7E, enough for substituting both
            // escapes to pay.
            out.push_back(uint8_t(p < 4 ? 0x7D : p < 7 ? 0x7E : byte(rng)));
        }
        break;
    }
    }
    return out;
}

class PayloadCodecTest : public ::testing::Test {
protected:
    // The 16 bytes over kWorkSize leave room for the header. The whole request must be consumed.
    Bytes Compress(const Bytes& plain)
    {
        Buffer request(plain.data(), int(plain.size()));
        Buffer out(PayloadCodec::kWorkSize + 16);
        EXPECT_TRUE(codec_.Compress(request, out));
        EXPECT_TRUE(request.AtEnd());
        return Bytes(out.ReadAt(0), out.ReadAt(out.Readable()));
    }

    // The reply bytes are copied out even on failure, so callers can check that a refused payload
    // left nothing behind.
    bool Decompress(const Bytes& payload, Bytes& plain, int replyCapacity = PayloadCodec::kWorkSize)
    {
        Buffer in(payload.data(), int(payload.size()));
        Buffer reply(replyCapacity);
        const bool ok = codec_.Decompress(in, reply);
        plain.assign(reply.ReadAt(0), reply.ReadAt(reply.Readable()));
        return ok;
    }

    PayloadCodec codec_;
};

struct PayloadVector {
    const char* name;
    Bytes plain;
    Bytes payload;
};

TEST_F(PayloadCodecTest, KnownPayloads)
{
    // Flag 0x10 marks RLE, 0x20 marks LZW, and 0x40 marks a 0x7E substitute in the byte after the
    // flags. Twenty 0x41 become run control 0x93 (0x80 plus 20 minus 1) followed by the byte.
    // ABCCCCD codes to seven RLE bytes, no shorter than the input, so it is sent as is after a
    // zero flags byte.
    const PayloadVector vectors[] = {
        {"empty request", {}, {0x00}},
        {"ABABABA takes LZW only", Text("ABABABA"), {0x20, 0x20, 0x90, 0xA0, 0x30, 0x38, 0x00}},
        {"twenty 0x41 takes RLE only", Repeat(0x41, 20), {0x10, 0x93, 0x41}},
        {"common 0x7E gets a substitute",
         {0x7E, 0x01, 0x7E, 0x02, 0x7E, 0x03, 0x7E, 0x04},
         {0x40, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04}},
        {"ABCCCCD is not shortened", Text("ABCCCCD"), {0x00, 'A', 'B', 'C', 'C', 'C', 'C', 'D'}},
    };
    for (const PayloadVector& v : vectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(Compress(v.plain), v.payload);
        Bytes plain;
        EXPECT_TRUE(Decompress(v.payload, plain));
        EXPECT_EQ(plain, v.plain);
    }
}

TEST_F(PayloadCodecTest, RoundTripsEveryKindAndSize)
{
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> size(0, PayloadCodec::kWorkSize);
    // The fixed sizes cover empty and tiny inputs, the 128-byte RLE group edge, 255 to 257, and
    // the top of kWorkSize. Sixty random sizes are added to these.
    std::vector<int> sizes = {0, 1, 2, 3, 127, 128, 129, 130, 131, 255, 256, 257, 3999, 4000};
    for (int i = 0; i < 60; ++i)
        sizes.push_back(size(rng));
    std::set<int> flagsSeen;
    for (Kind kind : {Kind::Random, Kind::Text, Kind::Runs, Kind::Floats, Kind::Escapes}) {
        for (int n : sizes) {
            SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << ", " << n << " bytes");
            const Bytes plain = Generate(kind, n, rng);
            const Bytes payload = Compress(plain);
            ASSERT_FALSE(payload.empty());
            // Each step is kept only when it pays, so at most the header grows.
            EXPECT_LE(payload.size(), plain.size() + 3);
            // Only the flags byte is kept, so the checks below can see which combinations of steps
            // occurred.
            flagsSeen.insert(payload[0]);
            Bytes back;
            ASSERT_TRUE(Decompress(payload, back));
            ASSERT_EQ(back, plain);
        }
    }
    // The data kinds reach every step alone and in combination.
    for (int flags : {0x00, 0x10, 0x20, 0x30})
        EXPECT_TRUE(flagsSeen.count(flags) || flagsSeen.count(flags | 0x40) || flagsSeen.count(flags | 0xC0))
            << "flags " << flags;
    // 0xC0 means there is a substitute for both 0x7D and 0x7E. At least one payload must carry
    // both.
    bool both = false;
    for (int flags : flagsSeen)
        both |= (flags & 0xC0) == 0xC0;
    EXPECT_TRUE(both);
}

TEST_F(PayloadCodecTest, RequestTooLargeIsRefusedUntouched)
{
    // One byte over kWorkSize.
    const Bytes plain(PayloadCodec::kWorkSize + 1, 0x41);
    Buffer request(plain.data(), int(plain.size()));
    Buffer out(8000);
    // A value already in the frame must survive the refusal. The frame stays free of errors and
    // keeps its 4 bytes, and the request is not read.
    out.PutU32(0x01020304);
    EXPECT_FALSE(codec_.Compress(request, out));
    EXPECT_TRUE(out.IsOk());
    EXPECT_EQ(out.Readable(), 4);
    EXPECT_EQ(request.Readable(), PayloadCodec::kWorkSize + 1);
}

TEST_F(PayloadCodecTest, CompressIntoFullFrameFails)
{
    std::mt19937 rng(7);
    const Bytes plain = Generate(Kind::Random, 100, rng);
    Buffer request(plain.data(), int(plain.size()));
    // Random data does not shrink, so 100 bytes cannot fit in a 50-byte frame. The failure is
    // recorded in the frame's error state.
    Buffer out(50);
    EXPECT_FALSE(codec_.Compress(request, out));
    EXPECT_TRUE(out.HasError());
}

// A payload whose LZW data is cut short, from a text that LZW shortens.
Bytes LzwPayload(PayloadCodec& codec)
{
    // The result of Compress is not checked here. The caller asserts the flags instead.
    std::mt19937 rng(11);
    const Bytes plain = Generate(Kind::Text, 1500, rng);
    Buffer request(plain.data(), int(plain.size()));
    Buffer out(PayloadCodec::kWorkSize + 16);
    codec.Compress(request, out);
    return Bytes(out.ReadAt(0), out.ReadAt(out.Readable()));
}

TEST_F(PayloadCodecTest, TruncatedLzwPartIsRefused)
{
    const Bytes whole = LzwPayload(codec_);
    // 0x30 masks the RLE and LZW flags, and only LZW may be set.
    ASSERT_EQ(whole[0] & 0x30, 0x20);
    // The cuts remove the last byte, the last two bytes, half the payload, or everything but the
    // flags byte.
    for (size_t cut : {size_t(1), size_t(2), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(::testing::Message() << "cut " << cut);
        const Bytes part(whole.begin(), whole.end() - long(cut));
        Bytes plain;
        EXPECT_FALSE(Decompress(part, plain));
        EXPECT_TRUE(plain.empty());
    }
}

// LZW data holding the given codes at 9 bits, end code not included.
Bytes NineBitCodes(std::initializer_list<uint32_t> codes)
{
    // Each 9-bit code fits in two bytes, and one more byte is spare. The vector is then trimmed to
    // the bytes the stream reached, with the last byte padded by zeros.
    Bytes data(codes.size() * 2 + 1);
    BitStream bits;
    BitStreamInit(bits, data.data(), int(data.size()));
    for (uint32_t c : codes)
        PutBits(bits, c, 9);
    data.resize(size_t(BitStreamBytes(bits)));
    return data;
}

TEST_F(PayloadCodecTest, MalformedPayloadsAreRefused)
{
    // 0x80 flags a 0x7D substitute and 0xC0 flags both substitutes, each needing its own byte
    // after the flags. In LZW, 256 ends the data and 257 is the first string code, so 257 cannot
    // come first. After 0x41 0x42, only codes up to 258 exist.
    const PayloadVector cases[] = {
        {"no flags byte", {}, {}},
        {"0x7D substitute missing", {}, {0x80}},
        {"0x7E substitute missing", {}, {0xC0, 0x05}},
        {"RLE literal group cut short", {}, {0x10, 0x05, 0x41, 0x42}},
        {"RLE run without its byte", {}, {0x10, 0x41, 0x85}},
        {"RLE output over 4000 bytes",
         {},
         Concat({{0x10},
                 [] {
                     Bytes runs;
                     // 32 full runs of 128 expand to 4096 bytes.
                     for (int i = 0; i < 32; ++i)
                         runs.insert(runs.end(), {0xFF, 0x41});
                     return runs;
                 }()})},
        {"LZW without end code", {}, Concat({{0x20}, NineBitCodes({0x41, 0x42})})},
        {"LZW first code is a string", {}, Concat({{0x20}, NineBitCodes({257, 256})})},
        {"LZW code past the dictionary", {}, Concat({{0x20}, NineBitCodes({0x41, 0x42, 259, 256})})},
        {"LZW end code as data after a code", {}, Concat({{0x20}, NineBitCodes({0x41, 300, 256})})},
        {"data over 4000 bytes", {}, Concat({{0x00}, Repeat(0x41, PayloadCodec::kWorkSize + 1)})},
    };
    for (const PayloadVector& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes plain;
        EXPECT_FALSE(Decompress(c.payload, plain));
        EXPECT_TRUE(plain.empty());
    }
}

TEST_F(PayloadCodecTest, LzwOutputOver4000BytesIsRefused)
{
    // LzwEncode is called directly because Compress refuses a 5000-byte request. The 0x20 flags
    // byte then makes the codec decode the data as LZW.
    const Bytes plain = Repeat(0x41, 5000);
    Bytes coded(8000);
    int length = int(coded.size());
    LzwDictionary dictionary;
    ASSERT_TRUE(LzwEncode(plain.data(), int(plain.size()), coded.data(), length, dictionary));
    coded.resize(size_t(length));
    Bytes out;
    EXPECT_FALSE(Decompress(Concat({{0x20}, coded}), out));
    EXPECT_TRUE(out.empty());
}

TEST_F(PayloadCodecTest, ReplyTooSmallFails)
{
    Bytes plain;
    // The run 0x93 0x41 expands to 20 bytes, so a 19-byte reply fails.
    EXPECT_FALSE(Decompress({0x10, 0x93, 0x41}, plain, 19));
    EXPECT_TRUE(Decompress({0x10, 0x93, 0x41}, plain, 20));
    EXPECT_EQ(plain, Repeat(0x41, 20));
}

struct RleVector {
    const char* name;
    Bytes plain;
    Bytes coded;
};

TEST(RleCodec, KnownCodes)
{
    Bytes distinct129(129);
    for (int i = 0; i < 129; ++i)
        distinct129[size_t(i)] = uint8_t(i + 1);
    // Control bytes 0x00 to 0x7F start a group of that many literals plus one. Bytes 0x80 to 0xFF
    // repeat the next byte (value minus 0x7F) times, so 0x83 gives four. Runs need three bytes or
    // more: AAB stays literal, 130 leaves a pair sent as literals, and 131 leaves a run of three.
    const RleVector vectors[] = {
        {"empty", {}, {}},
        {"run inside literals", Text("ABCCCCD"), {0x01, 0x41, 0x42, 0x83, 0x43, 0x00, 0x44}},
        {"pair stays literal", Text("AAB"), {0x02, 0x41, 0x41, 0x42}},
        {"leading zeros are a run", {0x00, 0x00, 0x00, 0x07}, {0x82, 0x00, 0x00, 0x07}},
        {"twenty", Repeat(0x41, 20), {0x93, 0x41}},
        {"128", Repeat(0x41, 128), {0xFF, 0x41}},
        {"130 leaves a literal pair", Repeat(0x41, 130), {0xFF, 0x41, 0x01, 0x41, 0x41}},
        {"131 leaves a run of 3", Repeat(0x41, 131), {0xFF, 0x41, 0x82, 0x41}},
        {"256", Repeat(0x41, 256), {0xFF, 0x41, 0xFF, 0x41}},
        {"129 literals split at 128", distinct129,
         Concat({{0x7F}, Bytes(distinct129.begin(), distinct129.begin() + 128), {0x00, 129}})},
    };
    for (const RleVector& v : vectors) {
        SCOPED_TRACE(v.name);
        // length carries the buffer size in and the bytes written out.
        Bytes coded(400);
        int length = int(coded.size());
        ASSERT_TRUE(RleEncode(v.plain.data(), int(v.plain.size()), coded.data(), length));
        coded.resize(size_t(length));
        EXPECT_EQ(coded, v.coded);

        Bytes plain(400);
        length = int(plain.size());
        ASSERT_TRUE(RleDecode(v.coded.data(), int(v.coded.size()), plain.data(), length));
        plain.resize(size_t(length));
        EXPECT_EQ(plain, v.plain);
    }
}

TEST(RleCodec, CapacityIsRespected)
{
    const Bytes plain = Text("ABCCCCD");
    // ABCCCCD codes to exactly 7 bytes, so a capacity of 6 is one byte short.
    uint8_t out[8];
    int length = 6;
    EXPECT_FALSE(RleEncode(plain.data(), int(plain.size()), out, length));
    length = 7;
    EXPECT_TRUE(RleEncode(plain.data(), int(plain.size()), out, length));

    const uint8_t run[] = {0x93, 0x41};
    uint8_t plainOut[20];
    length = 19;
    EXPECT_FALSE(RleDecode(run, 2, plainOut, length));
    length = 20;
    EXPECT_TRUE(RleDecode(run, 2, plainOut, length));
    EXPECT_EQ(length, 20);
}

struct EscapeCase {
    const char* name;
    Bytes data;
    int sub7D;
    int sub7E;
};

// Data in which every value occurs base times, except the given ones.
Bytes WithCounts(int base, std::initializer_list<std::pair<int, int>> counts)
{
    // 0x7D and 0x7E occur zero times unless they are listed, so the caller sets the counts of both
    // escapes.
    int times[256];
    for (int v = 0; v < 256; ++v)
        times[v] = v == 0x7D || v == 0x7E ? 0 : base;
    for (const auto& c : counts)
        times[c.first] = c.second;
    Bytes data;
    for (int v = 0; v < 256; ++v)
        data.insert(data.end(), size_t(times[v]), uint8_t(v));
    return data;
}

TEST(EscapeSubstitution, ChoosesRarestValues)
{
    // The substitute is the rarest other byte value, with the lower value winning ties. The more
    // frequent escape chooses first, and 0x7E chooses first on a tie. A substitute is taken only
    // when its escape occurs more than the substitute's count plus one. For example, with every
    // other value present once, two 0x7E give -1 and three give 0x00.
    const EscapeCase cases[] = {
        {"none needed", Text("hello"), -1, -1},
        {"0x7E only", {0x7E, 0x01, 0x7E, 0x02, 0x7E, 0x03, 0x7E, 0x04}, -1, 0x00},
        {"tie puts 0x7E first", Concat({Repeat(0x7D, 5), Repeat(0x7E, 5)}), 0x01, 0x00},
        {"0x7D more often comes first", Concat({Repeat(0x7D, 6), Repeat(0x7E, 3)}), 0x00, 0x01},
        {"second does not pay", Concat({Repeat(0x7E, 4), Repeat(0x7D, 1)}), -1, 0x00},
        {"count of rarest plus one does not pay", WithCounts(1, {{0x7E, 2}}), -1, -1},
        {"one more pays", WithCounts(1, {{0x7E, 3}}), -1, 0x00},
        {"ties keep the lower value", WithCounts(2, {{0, 3}, {1, 3}, {2, 3}, {0x7D, 9}, {0x7E, 9}}), 0x04, 0x03},
        {"a strictly rarer later value wins", WithCounts(2, {{0xF0, 1}, {0x7D, 9}, {0x7E, 9}}), 0x00, 0xF0},
        {"second needs more than its own rarest plus one", WithCounts(2, {{0xF0, 1}, {0x7D, 3}, {0x7E, 9}}), -1, 0xF0},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes data = c.data;
        // 99 is neither a valid result nor -1, so a call that left these unset would fail.
        int sub7D = 99, sub7E = 99;
        ChooseEscapeSubstitutes(data.data(), int(data.size()), sub7D, sub7E);
        EXPECT_EQ(sub7D, c.sub7D);
        EXPECT_EQ(sub7E, c.sub7E);
        // Substitution swaps in both directions: each escape becomes its substitute, and each
        // substitute becomes its escape.
        for (size_t i = 0; i < data.size(); ++i) {
            uint8_t expect = c.data[i];
            if (expect == 0x7D && sub7D >= 0)
                expect = uint8_t(sub7D);
            else if (expect == 0x7E && sub7E >= 0)
                expect = uint8_t(sub7E);
            else if (int(expect) == sub7D)
                expect = 0x7D;
            else if (int(expect) == sub7E)
                expect = 0x7E;
            ASSERT_EQ(data[i], expect) << "at " << i;
        }
        RestoreEscapeBytes(data.data(), int(data.size()), sub7D, sub7E);
        EXPECT_EQ(data, c.data);
    }
}

TEST(EscapeSubstitution, RestoreUndoesAnySubstitutes)
{
    // Substitutes from a peer may overlap the escapes or each other.
    const int pairs[][2] = {{0x7E, 0x7D}, {0x41, 0x41}, {0x7E, -1}, {0x7D, 0x7D}, {-1, 0x7D}, {0x00, 0xFF}};
    // Every byte value appears once, so any overlap in a pair would show up as a mismatch.
    Bytes all(256);
    for (int v = 0; v < 256; ++v)
        all[size_t(v)] = uint8_t(v);
    for (const auto& p : pairs) {
        SCOPED_TRACE(::testing::Message() << p[0] << "/" << p[1]);
        Bytes data = all;
        SwapEscapeBytes(data.data(), int(data.size()), p[0], p[1]);
        RestoreEscapeBytes(data.data(), int(data.size()), p[0], p[1]);
        EXPECT_EQ(data, all);
    }
}

TEST(BitStream, PacksMostSignificantBitFirst)
{
    // The area starts as all ones, so the expected bytes show that the written bits, padding
    // included, replace what was there.
    uint8_t area[2] = {0xFF, 0xFF};
    BitStream out;
    BitStreamInit(out, area, 2);
    EXPECT_TRUE(PutBits(out, 0x141, 9));
    EXPECT_TRUE(PutBits(out, 0x5, 3));
    EXPECT_EQ(BitStreamBytes(out), 2);
    // 0x141 in 9 bits, then 5 in 3 bits, gives 101000001 101. These pack as 10100000 and 1101
    // padded to 11010000.
    EXPECT_EQ(area[0], 0xA0);
    EXPECT_EQ(area[1], 0xD0); // padding reads as zero
    // Only 4 of the 16 bits remain.
    EXPECT_FALSE(PutBits(out, 0x1F, 5));
    EXPECT_FALSE(PutBits(out, 0x1, 1)); // the position moved past the end

    BitStream in;
    BitStreamInit(in, area, 2);
    uint32_t v = 0;
    EXPECT_TRUE(GetBits(in, 9, v));
    EXPECT_EQ(v, 0x141u);
    // The next 7 bits are 1010000: the 3-bit value followed by the padding.
    EXPECT_TRUE(GetBits(in, 7, v));
    EXPECT_EQ(v, 0x50u);
    EXPECT_FALSE(GetBits(in, 1, v));
    // A failed read sets the value to zero.
    EXPECT_EQ(v, 0u);
}

struct LzwVector {
    const char* name;
    Bytes plain;
    Bytes coded;
};

TEST(LzwCodec, KnownCodes)
{
    // Codes are 9 bits, high bit first. ABABABA sends 65, 66, 257, 259 and then 256. Code 259 is
    // ABA, the entry the decoder is still building when it reads that code.
    const LzwVector vectors[] = {
        {"empty is the end code alone", {}, {0x80, 0x00}},
        {"one byte", Text("A"), {0x20, 0xC0, 0x00}},
        {"ABABABA", Text("ABABABA"), {0x20, 0x90, 0xA0, 0x30, 0x38, 0x00}},
    };
    // The same dictionary serves every encode and decode, so no result may depend on the call
    // before it.
    LzwDictionary dictionary;
    for (const LzwVector& v : vectors) {
        SCOPED_TRACE(v.name);
        Bytes coded(16);
        int length = int(coded.size());
        ASSERT_TRUE(LzwEncode(v.plain.data(), int(v.plain.size()), coded.data(), length, dictionary));
        coded.resize(size_t(length));
        EXPECT_EQ(coded, v.coded);

        Bytes plain(16);
        length = int(plain.size());
        ASSERT_TRUE(LzwDecode(v.coded.data(), int(v.coded.size()), plain.data(), length, dictionary));
        plain.resize(size_t(length));
        EXPECT_EQ(plain, v.plain);
    }
}

class LzwLargeTest : public ::testing::Test {
protected:
    // Encodes and decodes plain with room to spare; false on any mismatch.
    ::testing::AssertionResult RoundTrip(const uint8_t* plain, int n)
    {
        int length = int(coded_.size());
        if (!LzwEncode(plain, n, coded_.data(), length, dictionary_))
            return ::testing::AssertionFailure() << "encode failed";
        int decoded = int(decoded_.size());
        if (!LzwDecode(coded_.data(), length, decoded_.data(), decoded, dictionary_))
            return ::testing::AssertionFailure() << "decode failed";
        if (decoded != n || std::memcmp(decoded_.data(), plain, size_t(n)) != 0)
            return ::testing::AssertionFailure() << "decoded data differs";
        return ::testing::AssertionSuccess();
    }

    // owner_ is declared before dictionary_, so the reference binds to a dictionary that already
    // exists on the heap.
    std::unique_ptr<LzwDictionary> owner_ = std::make_unique<LzwDictionary>();
    LzwDictionary& dictionary_ = *owner_;
    // 256 KiB leaves room above 64 KiB inputs even when LZW expands random data.
    Bytes coded_ = Bytes(256 * 1024);
    Bytes decoded_ = Bytes(256 * 1024);
};

TEST_F(LzwLargeTest, CrossesDictionaryResets)
{
    std::mt19937 rng(99);
    for (Kind kind : {Kind::Text, Kind::Random, Kind::Floats, Kind::Runs}) {
        SCOPED_TRACE(int(kind));
        const Bytes plain = Generate(kind, 64 * 1024, rng);
        EXPECT_TRUE(RoundTrip(plain.data(), int(plain.size())));
    }
}

TEST_F(LzwLargeTest, EveryEndingAroundWidthChanges)
{
    // Each extra byte adds at most one code, so the prefixes end at every
    // dictionary size up to and past the first reset.
    std::mt19937 rng(5);
    const Bytes plain = Generate(Kind::Random, 6000, rng);
    // Each prefix is encoded and decoded in full, about 18 million bytes over the whole loop.
    for (int n = 1; n <= int(plain.size()); ++n)
        ASSERT_TRUE(RoundTrip(plain.data(), n)) << n << " bytes";
}

TEST_F(LzwLargeTest, DecodeCapacityIsExact)
{
    std::mt19937 rng(3);
    const Bytes plain = Generate(Kind::Text, 64 * 1024, rng);
    int length = int(coded_.size());
    ASSERT_TRUE(LzwEncode(plain.data(), int(plain.size()), coded_.data(), length, dictionary_));
    // A capacity one byte short must fail, while the exact size must succeed and report that size.
    int tight = int(plain.size()) - 1;
    EXPECT_FALSE(LzwDecode(coded_.data(), length, decoded_.data(), tight, dictionary_));
    int exact = int(plain.size());
    EXPECT_TRUE(LzwDecode(coded_.data(), length, decoded_.data(), exact, dictionary_));
    EXPECT_EQ(exact, int(plain.size()));

    // The encoder likewise fails when given one byte less than its own output needs.
    int small = length - 1;
    EXPECT_FALSE(LzwEncode(plain.data(), int(plain.size()), coded_.data(), small, dictionary_));
}

} // namespace
