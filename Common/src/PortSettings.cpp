/*
 * Writes and reads the 22-byte port record: the address, then for each of the two ports the
 * protocol, a 32-bit baud rate, parity and spare, with every field but the baud in 16 bits. The
 * result is the buffer's error state, and Get assigns the fields as it reads them.
 */
#include "PortSettings.h"

#include "Buffer.h"

bool PortSettings::Put(Buffer& buffer) const
{
    buffer.PutU16(unsigned(address));
    for (const Port& p : ports) {
        buffer.PutU16(unsigned(p.protocol));
        buffer.PutU32(uint32_t(p.baud));
        buffer.PutU16(unsigned(p.parity));
        buffer.PutU16(unsigned(p.spare));
    }
    return buffer.IsOk();
}

bool PortSettings::Get(Buffer& buffer)
{
    address = buffer.GetU16();
    for (Port& p : ports) {
        p.protocol = buffer.GetU16();
        p.baud = int(buffer.GetU32());
        p.parity = buffer.GetU16();
        p.spare = buffer.GetU16();
    }
    return buffer.IsOk();
}

bool PutPortSettings(Buffer& buffer, const PortSettings& record) { return record.Put(buffer); }

bool GetPortSettings(Buffer& buffer, PortSettings& record) { return record.Get(buffer); }
