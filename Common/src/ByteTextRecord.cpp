/*
 * Writes a record as its code byte, eight raw bytes and two length-prefixed texts, and reads it
 * back in that same order. Both directions return the buffer's sticky error flag, so one test
 * covers all four fields. The free functions forward to the members.
 */
#include "ByteTextRecord.h"

#include "Buffer.h"

bool ByteTextRecord::Put(Buffer& buffer) const
{
    buffer.PutU8(code);
    buffer.PutBytes(bytes, sizeof bytes);
    buffer.PutString(text1);
    buffer.PutString(text2);
    return buffer.IsOk();
}

bool ByteTextRecord::Get(Buffer& buffer)
{
    code = buffer.GetU8();
    buffer.GetBytes(bytes, sizeof bytes);
    text1 = buffer.GetString();
    text2 = buffer.GetString();
    return buffer.IsOk();
}

bool PutByteTextRecord(Buffer& buffer, const ByteTextRecord& record) { return record.Put(buffer); }

bool GetByteTextRecord(Buffer& buffer, ByteTextRecord& record) { return record.Get(buffer); }
