// Feeds arbitrary replies to the readings readers. The first byte picks the
// reader; the rest is the reply after its status byte.
#include "Buffer.h"
#include "CtReadings.h"
#include "PanelReadingsBlock.h"
#include "ReadingsParsers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Buffer reply(data + 1, int(size - 1));
    const int readable = reply.Readable();
    bool ok = false;
    switch (data[0] % 6) {
    case 0: {
        PanelReadings r;
        ok = ParsePanelReadings(reply, r);
        break;
    }
    case 1: {
        BranchReadings r;
        ok = ParseBreakerReadings(reply, r);
        break;
    }
    case 2: {
        BranchReadings r;
        ok = ParseSubfeedReadings(reply, r);
        break;
    }
    case 3: {
        CtReadings r;
        ok = ParseCtReadings(reply, r);
        break;
    }
    case 4: {
        PanelReadingsBlock block;
        ok = ParsePanelEnergy(reply, block);
        break;
    }
    default: {
        AlarmState a;
        ok = ParseAlarmState(reply, a);
        if (ok && (a.Raw > 1 || a.Filtered > 1 || a.Latched > 1))
            std::abort();
        break;
    }
    }
    // A reader never takes more than the reply holds.
    if (ok && reply.Readable() > readable)
        std::abort();
    return 0;
}
