// Arbitrary line bytes into the deframer: every frame handed on must fit a
// frame body and carry no check bytes; nothing may read or write past it.
#include "Deframer.h"
#include "Frame.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Deframer deframer([](Frame* f) {
        if (f->length > uint32_t(Frame::kMaxBody - 2))
            std::abort();
        FrameFree(f);
    });
    deframer.RxBytes(data, size);
    return 0;
}
