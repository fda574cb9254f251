/*
 * Turns a request into a type-4 payload and back. Compress copies the request into one work area
 * and tries run-length and then LZW coding into the other, swapping the two pointers after each
 * kept step so data always holds the newest form. It then picks escape substitutes and writes the
 * flags byte, any substitutes and the data. Decompress reads these in the same order and undoes
 * the steps in reverse.
 */
#include "PayloadCodec.h"

#include "Buffer.h"
#include "EscapeSubstitution.h"
#include "LzwCodec.h"
#include "RleCodec.h"

#include <utility>

namespace {

// Bits of the leading flags byte, one for each step that was applied.
constexpr uint8_t kFlagRle = 0x10;
constexpr uint8_t kFlagLzw = 0x20;
constexpr uint8_t kFlagSub7E = 0x40;
constexpr uint8_t kFlagSub7D = 0x80;

} // namespace

struct PayloadCodec::Tables {
    uint8_t area1[kWorkSize];
    uint8_t area2[kWorkSize];
    LzwDictionary dictionary;
};

PayloadCodec::PayloadCodec() : tables_(new Tables) {}

PayloadCodec::~PayloadCodec() { delete tables_; }

bool PayloadCodec::Compress(Buffer& request, Buffer& out)
{
    int n = request.Readable();
    if (n > kWorkSize)
        return false;
    uint8_t* data = tables_->area1;
    uint8_t* spare = tables_->area2;
    request.GetBytes(data, n);
    uint8_t flags = 0;

    // A coding is kept only when it is shorter, so an output of n bytes or
    // more may as well fail early.
    int length = n - 1;
    // With room for only n - 1 bytes, a coding succeeds only when it shortens the data: for 100
    // bytes the output must fit in 99.
    if (n > 0 && RleEncode(data, n, spare, length)) {
        flags |= kFlagRle;
        n = length;
        std::swap(data, spare);
    }
    length = n - 1;
    if (n > 0 && LzwEncode(data, n, spare, length, tables_->dictionary)) {
        flags |= kFlagLzw;
        n = length;
        std::swap(data, spare);
    }

    int sub7D, sub7E;
    // A substitute below 0 means none is needed, and then neither its flag nor its byte is
    // written.
    ChooseEscapeSubstitutes(data, n, sub7D, sub7E);
    if (sub7D >= 0)
        flags |= kFlagSub7D;
    if (sub7E >= 0)
        flags |= kFlagSub7E;

    out.PutU8(flags);
    if (sub7D >= 0)
        out.PutU8(unsigned(sub7D));
    if (sub7E >= 0)
        out.PutU8(unsigned(sub7E));
    out.PutBytes(data, n);
    return out.IsOk();
}

bool PayloadCodec::Decompress(Buffer& in, Buffer& reply)
{
    // Every byte the flags announce must be there: a payload without its
    // flags or substitutes is refused, not read as zeros.
    if (in.Readable() < 1)
        return false;
    const uint8_t flags = in.GetU8();
    const int announced = ((flags & kFlagSub7D) ? 1 : 0) + ((flags & kFlagSub7E) ? 1 : 0);
    if (in.Readable() < announced)
        return false;
    const int sub7D = (flags & kFlagSub7D) ? in.GetU8() : -1;
    const int sub7E = (flags & kFlagSub7E) ? in.GetU8() : -1;

    int n = in.Readable();
    if (n > kWorkSize)
        return false;
    uint8_t* data = tables_->area1;
    uint8_t* spare = tables_->area2;
    in.GetBytes(data, n);
    // The escape swap was applied last, after the codings, so it is undone first.
    RestoreEscapeBytes(data, n, sub7D, sub7E);

    // LZW ran after run-length when compressing, so it is undone before it.
    if (flags & kFlagLzw) {
        int length = kWorkSize;
        if (!LzwDecode(data, n, spare, length, tables_->dictionary))
            return false;
        n = length;
        std::swap(data, spare);
    }
    if (flags & kFlagRle) {
        int length = kWorkSize;
        if (!RleDecode(data, n, spare, length))
            return false;
        n = length;
        std::swap(data, spare);
    }
    reply.PutBytes(data, n);
    return reply.IsOk();
}
