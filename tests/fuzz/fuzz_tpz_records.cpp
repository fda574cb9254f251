// Arbitrary bytes as a readings, energy or configuration reply must be read
// or refused without touching memory outside the buffer; a configuration that
// was read must write back and read again to the same bytes.
#include "Buffer.h"
#include "TpzReadings.h"
#include "TpzUnitConfig.h"

#include <cstdlib>
#include <cstring>

namespace {

int WriteOut(const TpzUnitConfig& config, Buffer& out)
{
    out.Reset(0, 0);
    if (!PutTpzUnitConfig(out, config))
        std::abort(); // a record read from one reply always fits a reply
    return out.Readable();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int n = size > 4000 ? 4000 : int(size);

    Buffer readingsIn(data, n);
    TpzReadings readings;
    const bool readingsOk = ParseTpzReadings(readingsIn, readings);
    if (readingsOk != (n >= TpzReadings::kWireSize))
        std::abort();

    Buffer energyIn(data, n);
    float kwh = 0.0f;
    if (ParseTpzEnergy(energyIn, kwh) != (n >= 4))
        std::abort();

    Buffer configIn(data, n);
    TpzUnitConfig config;
    if (!GetTpzUnitConfig(configIn, config))
        return 0;
    static Buffer first(8000), second(8000);
    const int length = WriteOut(config, first);
    if (length > n)
        std::abort();
    TpzUnitConfig again;
    if (!GetTpzUnitConfig(first, again) || !first.AtEnd())
        std::abort();
    if (WriteOut(again, second) != length || std::memcmp(first.Data(), second.Data(), size_t(length)) != 0)
        std::abort();
    return 0;
}
