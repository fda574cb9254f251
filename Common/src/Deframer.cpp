/*
 * Turns a received byte stream into checked frames and builds framed output. RxByte is a state
 * machine over assembling_, escapePending_ and discarding_. A flag either closes a frame or, after
 * an error, ends the discarding. On a good check the frame goes to the sink and a fresh one is
 * allocated. StuffFrame and EncodeFrame share StuffBytes to escape flag and escape bytes on the
 * way out.
 */
#include "Deframer.h"

#include "Crc.h"
#include "Frame.h"

namespace {
constexpr uint8_t kFlag = 0x7E;
constexpr uint8_t kEscape = 0x7D;
} // namespace

Deframer::Deframer(Sink sink) : sink_(std::move(sink))
{
    FramePoolInit(0);
    assembling_ = FrameAlloc();
}

Deframer::~Deframer() { FrameFree(assembling_); }

void Deframer::RxError(ErrorKind kind)
{
    errors_[kind].fetch_add(1, std::memory_order_relaxed);
    // From here until the next flag, bytes are ignored, so the rest of a damaged frame is never
    // mistaken for a new one.
    discarding_ = true;
}

void Deframer::RxByte(uint8_t c)
{
    if (c == kFlag) {
        if (!discarding_) {
            if (escapePending_) {
                RxError(kBadEscape);
            } else if (assembling_->length == 0) {
                // idle flag, or the second of two adjacent flags
            } else if (assembling_->length <= 2) {
                // Two bytes or fewer cannot hold the two-byte check sequence plus any body.
                RxError(kTooShort);
            } else if (CheckFcs(assembling_)) {
                StripFcs(assembling_);
                Frame* done = assembling_;
                // The replacement is allocated before the sink runs, so the deframer never touches
                // the frame it handed over.
                assembling_ = FrameAlloc();
                sink_(done);
            } else {
                RxError(kBadFcs);
            }
        }
        // Every flag, good or bad, starts the next frame from a clean state.
        escapePending_ = false;
        discarding_ = false;
        assembling_->length = 0;
        return;
    }
    if (discarding_)
        return;
    if (escapePending_) {
        escapePending_ = false;
        // Only these two bytes are valid after an escape. XOR 0x20 restores 0x7D and 0x7E.
        if (c == 0x5D || c == 0x5E) {
            if (assembling_->length >= uint32_t(Frame::kMaxBody))
                RxError(kTooLong);
            else
                assembling_->body[assembling_->length++] = uint8_t(c ^ 0x20);
        } else {
            RxError(kBadEscape);
        }
        return;
    }
    // Checked before an escape is recorded as well, so a body that is already full fails at once.
    if (assembling_->length >= uint32_t(Frame::kMaxBody)) {
        RxError(kTooLong);
        return;
    }
    if (c == kEscape)
        escapePending_ = true;
    else
        assembling_->body[assembling_->length++] = c;
}

void Deframer::RxBytes(const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        RxByte(bytes[i]);
}

namespace {

size_t StuffBytes(const uint8_t* bytes, size_t n, uint8_t* out)
{
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = bytes[i];
        if (b == kFlag || b == kEscape) {
            // Two output bytes per escaped input byte, hence the 2 * n + 2 bound for StuffFrame.
            out[k++] = kEscape;
            out[k++] = uint8_t(b ^ 0x20);
        } else {
            out[k++] = b;
        }
    }
    return k;
}

} // namespace

size_t StuffFrame(const uint8_t* body, size_t n, uint8_t* out)
{
    size_t k = 0;
    out[k++] = kFlag;
    k += StuffBytes(body, n, out + k);
    out[k++] = kFlag;
    return k;
}

size_t EncodeFrame(const uint8_t* body, size_t n, uint8_t* out)
{
    // The register is complemented as the X.25 check sequence requires. The two check bytes are
    // stuffed like body bytes, because either of them can equal a flag or an escape.
    const uint16_t fcs = uint16_t(~Fcs16Update(body, n, kFcsInit));
    const uint8_t check[2] = {uint8_t(fcs), uint8_t(fcs >> 8)};
    size_t k = 0;
    out[k++] = kFlag;
    k += StuffBytes(body, n, out + k);
    k += StuffBytes(check, 2, out + k);
    out[k++] = kFlag;
    return k;
}
