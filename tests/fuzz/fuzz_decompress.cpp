// Arbitrary bytes as a received type-4 payload must be decoded or refused
// without touching memory outside the buffers; the same bytes as a request
// must come back unchanged through Compress and Decompress.
#include "Buffer.h"
#include "PayloadCodec.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PayloadCodec codec;
    const int n = size > 65536 ? 65536 : int(size);

    Buffer in(data, n);
    Buffer reply(PayloadCodec::kWorkSize);
    if (codec.Decompress(in, reply) && reply.Readable() > PayloadCodec::kWorkSize)
        std::abort();

    Buffer request(data, n);
    Buffer payload(PayloadCodec::kWorkSize + 3);
    if (!codec.Compress(request, payload)) {
        if (n <= PayloadCodec::kWorkSize)
            std::abort();
        return 0;
    }
    Buffer back(PayloadCodec::kWorkSize);
    if (!codec.Decompress(payload, back) || back.Readable() != n || std::memcmp(back.ReadAt(0), data, size_t(n)) != 0)
        std::abort();
    return 0;
}
