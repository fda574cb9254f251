// Arbitrary frames on the line while the request channel waits for its
// reply. The input holds the request's type (first byte) and address
// (second byte), then frames, each a control byte, a 16-bit length and the
// body. Bits 0 to 3 of the control byte put the header byte a reply needs
// (0xFE, the address, the sequence, the type) over the body's own; bit 4
// then gives the sequence of the request before. The channel must hand out
// the payload of the first frame whose header matches, copied (types 0 to
// 2) or decoded (type 4), and take nothing else. Frames after that one are
// not sent; when none matches, a matching reply closes the input.
#include "Buffer.h"
#include "FuzzLink.h"
#include "GzpLink.h"
#include "PayloadCodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kTypes[] = {GzpLink::kRaw0, GzpLink::kRaw1, GzpLink::kCommand, GzpLink::kCompressed};
// Frames the receiver queue holds at once, less the closing reply.
constexpr int kMaxFrames = 15;
constexpr int kMaxBody = 4000;
const Bytes kRequest = {0x47, 0x01, 0x02};

Bytes Content(const Buffer& b) { return Bytes(b.ReadAt(0), b.ReadAt(0) + b.Readable()); }

// The plain payload of a type-4 body, or false when it does not decode.
bool Decoded(const uint8_t* payload, int n, Bytes& plain)
{
    static PayloadCodec codec;
    Buffer in(payload, n);
    Buffer out(PayloadCodec::kWorkSize);
    if (!codec.Decompress(in, out))
        return false;
    plain = Content(out);
    return true;
}

Bytes Coded(const Bytes& plain)
{
    static PayloadCodec codec;
    Buffer in(plain.data(), int(plain.size()));
    Buffer out(PayloadCodec::kWorkSize + 3);
    if (!codec.Compress(in, out))
        std::abort();
    return Content(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzLink& line = FuzzLink::Instance();
    const uint8_t type = kTypes[data[0] % 4];
    const uint8_t address = data[1];
    const uint8_t sequence = line.Sequence();
    const uint8_t header[4] = {GzpLink::kOwnAddress, address, sequence, type};

    Bytes match;
    size_t at = 2;
    for (int frames = 0; frames < kMaxFrames && at + 3 <= size && match.empty(); ++frames) {
        const uint8_t control = data[at];
        size_t length = data[at + 1] | data[at + 2] << 8;
        at += 3;
        length = std::min({length, size - at, size_t(kMaxBody)});
        Bytes body(data + at, data + at + length);
        at += length;
        for (size_t i = 0; i < 4 && i < body.size(); ++i)
            if (control & (1 << i))
                body[i] = i == 2 && (control & 0x10) ? uint8_t(sequence - 1) : header[i];
        line.Send(body);
        if (body.size() >= 4 && std::memcmp(body.data(), header, 4) == 0)
            match = body;
    }
    if (match.empty()) {
        match.assign(header, header + 4);
        const Bytes payload = type == GzpLink::kCompressed ? Coded({0x64, 0x11}) : Bytes{0x64, 0x11};
        match.insert(match.end(), payload.begin(), payload.end());
        line.Send(match);
    }

    Buffer request(kRequest.data(), int(kRequest.size()));
    Buffer reply(4000);
    const bool ok = line.Link().Transact(address, request, reply, type);

    const Bytes sent = line.TakeRequest();
    if (sent[0] != address || sent[1] != GzpLink::kOwnAddress || sent[3] != type)
        std::abort();
    Bytes carried(sent.begin() + 4, sent.end());
    if (type == GzpLink::kCompressed && !Decoded(carried.data(), int(carried.size()), carried))
        std::abort();
    if (carried != kRequest)
        std::abort();

    Bytes expected(match.begin() + 4, match.end());
    bool decodes = true;
    if (type == GzpLink::kCompressed)
        decodes = Decoded(match.data() + 4, int(match.size() - 4), expected);
    if (ok != decodes || (ok && Content(reply) != expected))
        std::abort();
    return 0;
}
