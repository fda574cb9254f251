#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

struct Frame;

// The receive half of the asynchronous HDLC-like framing: bytes between 0x7E
// flags, 0x7D escaping the next byte XOR 0x20, a CRC-16/X.25 check sequence
// at the end. Whole, checked frames (check bytes stripped) are handed to the
// sink, which takes ownership. Errors are counted and the damaged frame is
// dropped up to the next flag.
class Deframer {
public:
    enum ErrorKind {
        kBadEscape = 0, // 0x7D followed by anything but 0x5D / 0x5E
        kTooShort = 1,  // a frame of only 1 or 2 bytes
        kTooLong = 2,   // more than the 4002 body bytes a frame can hold
        kBadFcs = 3,    // check sequence does not match
        kErrorKinds = 4
    };

    using Sink = std::function<void(Frame*)>;

    explicit Deframer(Sink sink);
    ~Deframer();
    Deframer(const Deframer&) = delete;
    Deframer& operator=(const Deframer&) = delete;

    void RxByte(uint8_t c);
    void RxBytes(const uint8_t* bytes, size_t n);
    // Safe to read from any thread.
    int Errors(int kind) const { return errors_[kind].load(std::memory_order_relaxed); }

private:
    void RxError(ErrorKind kind);

    Sink sink_;
    Frame* assembling_;
    bool escapePending_ = false;
    bool discarding_ = false;
    std::atomic<int> errors_[kErrorKinds] = {};
};

// The send half: writes 0x7E, the body with 0x7E and 0x7D escaped, and a
// closing 0x7E into out, which must hold 2 * n + 2 bytes. Returns the count.
size_t StuffFrame(const uint8_t* body, size_t n, uint8_t* out);
// The same for a body without its check sequence: the FCS is computed and
// sent after the body, low byte first. out must hold 2 * n + 6 bytes.
size_t EncodeFrame(const uint8_t* body, size_t n, uint8_t* out);
