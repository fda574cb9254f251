// Arbitrary bytes through every Buffer reader, driven by the input itself:
// the first byte of each step picks the reader. No read may pass the content.
#include "Buffer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* script = data;
    size_t steps = size < 16 ? size : 16;
    Buffer b(data + steps, int(size - steps));
    uint8_t sink[64];
    for (size_t i = 0; i < steps; ++i) {
        switch (script[i] % 12) {
        case 0:
            b.GetU8();
            break;
        case 1:
            b.GetU16();
            break;
        case 2:
            b.GetU16BE();
            break;
        case 3:
            b.GetU32();
            break;
        case 4:
            b.GetU32BE();
            break;
        case 5:
            b.GetFloat();
            break;
        case 6:
            b.GetBool();
            break;
        case 7:
            b.GetFixed(script[i] % 31);
            break;
        case 8:
            b.GetBytes(sink, script[i] % 64);
            break;
        case 9:
            b.GetString();
            break;
        case 10:
            b.RewindRead();
            break;
        case 11: {
            Buffer copy(64);
            copy.PutBuffer(b, script[i] % 80);
            break;
        }
        }
        if (b.Readable() < 0 || b.ReadOffset() > b.WriteOffset())
            std::abort();
    }
    return 0;
}
