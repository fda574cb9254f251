/*
 * Run-length codes a byte string. The encoder counts how often the current byte has repeated and
 * holds back the bytes not yet written from pending. On a third repeat it writes those held bytes
 * as literal groups ahead of the run, and it writes a run when the run ends or reaches 128. The
 * decoder expands the groups in order.
 */
#include "RleCodec.h"

#include <cstring>

namespace {

constexpr int kMaxGroup = 128;

// Writes src[from, to) as literal groups of at most 128 bytes.
bool PutLiterals(const uint8_t* src, int from, int to, uint8_t* dst, int capacity, int& out)
{
    while (from < to) {
        const int count = to - from < kMaxGroup ? to - from : kMaxGroup;
        if (capacity - out < 1 + count)
            return false;
        dst[out++] = uint8_t(count - 1);
        std::memcpy(dst + out, src + from, size_t(count));
        out += count;
        from += count;
    }
    return true;
}

bool PutRun(uint8_t byte, int count, uint8_t* dst, int capacity, int& out)
{
    if (capacity - out < 2)
        return false;
    // count + 127 is 0x80 + (count - 1): a run of 3 gets header 0x82, which the decoder reads as 2
    // + 1 copies.
    dst[out++] = uint8_t(count + 127);
    dst[out++] = byte;
    return true;
}

} // namespace

bool RleEncode(const uint8_t* src, int n, uint8_t* dst, int& capacity)
{
    int out = 0;
    int run = 0;
    uint8_t prev = 0; // a leading zero byte thus counts as the start of a run
    int pending = 0;  // first byte not yet written
    for (int i = 0; i < n; ++i) {
        const uint8_t b = src[i];
        if (b == prev) {
            ++run;
            // Example: for 'xaaa' the third 'a' has i = 3, so 'x' goes out as header 0 and the
            // byte, and pending moves to the run's start at 1.
            if (run == 3) {
                // A run starts: the bytes before it go out as literals.
                if (!PutLiterals(src, pending, i - 2, dst, capacity, out))
                    return false;
                pending = i - 2;
            }
            if (run == kMaxGroup) {
                if (!PutRun(b, run, dst, capacity, out))
                    return false;
                // A full group is written at once; setting run to 0 makes the next equal byte
                // count as a fresh run of 1.
                run = 0;
                pending = i + 1;
            }
        } else {
            // A run of one or two bytes stays pending and goes out later among the literals.
            if (run >= 3) {
                if (!PutRun(prev, run, dst, capacity, out))
                    return false;
                pending = i;
            }
            run = 1;
            prev = b;
        }
    }
    if (run >= 3) {
        if (!PutRun(prev, run, dst, capacity, out))
            return false;
    } else if (!PutLiterals(src, pending, n, dst, capacity, out)) {
        return false;
    }
    capacity = out;
    return true;
}

bool RleDecode(const uint8_t* src, int n, uint8_t* dst, int& capacity)
{
    int in = 0;
    int out = 0;
    while (in < n) {
        const uint8_t h = src[in++];
        if (h < 0x80) {
            const int count = h + 1;
            if (n - in < count || capacity - out < count)
                return false;
            std::memcpy(dst + out, src + in, size_t(count));
            in += count;
            out += count;
        } else {
            const int count = (h & 0x7F) + 1;
            if (in >= n || capacity - out < count)
                return false;
            std::memset(dst + out, src[in++], size_t(count));
            out += count;
        }
    }
    capacity = out;
    return true;
}
