// Arbitrary bytes as a reply of one of the two records both unit families
// share, after its status byte; the first byte picks the record. A record is
// read exactly when the bytes hold all of it, and what was read writes back
// to the same bytes (the port settings) or to bytes that read back the same
// (the texts lose trailing blanks and what follows a zero byte).
#include "Buffer.h"
#include "ByteTextRecord.h"
#include "PortSettings.h"

#include <cstdlib>
#include <cstring>

namespace {

// Where the text that starts at offset ends, or -1 when it does not fit.
int TextEnd(const uint8_t* data, int n, int offset)
{
    if (offset + 2 > n)
        return -1;
    const int end = offset + 2 + (data[offset] | data[offset + 1] << 8);
    return end <= n ? end : -1;
}

void PortSettingsCase(const uint8_t* data, int n)
{
    Buffer in(data, n);
    PortSettings settings;
    const bool ok = GetPortSettings(in, settings);
    if (ok != (n >= PortSettings::kWireSize))
        std::abort();
    if (!ok)
        return;
    Buffer out(PortSettings::kWireSize);
    if (!PutPortSettings(out, settings) || out.Readable() != PortSettings::kWireSize
        || std::memcmp(out.ReadAt(0), data, PortSettings::kWireSize) != 0)
        std::abort();
}

void ByteTextCase(const uint8_t* data, int n)
{
    const int first = TextEnd(data, n, 9);
    const int size = first < 0 ? -1 : TextEnd(data, n, first);
    Buffer in(data, n);
    ByteTextRecord record;
    const bool ok = GetByteTextRecord(in, record);
    if (ok != (size >= 0) || (ok && in.ReadOffset() != size))
        std::abort();
    if (!ok)
        return;
    Buffer out(n);
    if (!PutByteTextRecord(out, record) || out.Readable() > size)
        std::abort();
    ByteTextRecord again;
    if (!GetByteTextRecord(out, again) || !out.AtEnd() || again.code != record.code
        || std::memcmp(again.bytes, record.bytes, sizeof record.bytes) != 0 || again.text1 != record.text1
        || again.text2 != record.text2)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int n = size > 4001 ? 4000 : int(size - 1);
    if (data[0] % 2 == 0)
        PortSettingsCase(data + 1, n);
    else
        ByteTextCase(data + 1, n);
    return 0;
}
