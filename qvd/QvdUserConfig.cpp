// The configuration record commands, in the record forms of the object's
// schema.
#include "QvdUser.h"

#include "RecordDispatch.h"

// The error state of the request buffer is checked before the writer's result. A record that
// overflows the request therefore reports RequestTooLarge even when the writer also returned
// false. Nothing is sent on either failure.
bool QvdUser::SendRecord(bool put)
{
    if (request_.HasError())
        return Fail(LinkFailure::RequestTooLarge);
    if (!put)
        return Fail(LinkFailure::BadArgument);
    return Send();
}

// Writes the command and its address bytes in the order given, then sends. On a good send,
// TakeRecord parses the reply through the lambda, which binds schema_ so that one reader can
// decode every schema. When the send fails, false comes back before record is touched.
template <typename Form>
bool QvdUser::ReadRecord(uint8_t command, std::initializer_list<uint8_t> args, bool (*get)(int, Buffer&, Form&),
                         Form& record)
{
    Buffer& b = Begin(command);
    for (uint8_t arg : args)
        b.PutU8(arg);
    if (!Send())
        return false;
    return TakeRecord(record, [this, get](Buffer& reply, Form& parsed) { return get(schema_, reply, parsed); });
}

// The address bytes go in before put runs, so the record follows them in the request. The writer's
// bool is passed on to SendRecord, which turns false into BadArgument.
template <typename Form>
bool QvdUser::WriteRecord(uint8_t command, std::initializer_list<uint8_t> args, bool (*put)(int, Buffer&, const Form&),
                          const Form& record)
{
    Buffer& b = Begin(command);
    for (uint8_t arg : args)
        b.PutU8(arg);
    return SendRecord(put(schema_, b, record));
}

// Commands come in read/write pairs (32/33, 34/35, 36/37, 40/41, 143/144). Each read carries a
// bank byte ahead of the address bytes, and the matching write leaves that byte out.
bool QvdUser::ReadUnitConfig(uint8_t bank, UnitConfig& unit) { return ReadRecord(32, {bank}, GetUnitRecord, unit); }

// The V3 overloads use the same command numbers as the plain forms. Only the record type picked by
// overload resolution decides which reader parses the reply.
bool QvdUser::ReadUnitConfig(uint8_t bank, UnitConfigV3& unit) { return ReadRecord(32, {bank}, GetUnitRecord, unit); }

bool QvdUser::WriteUnitConfig(const UnitConfig& unit) { return WriteRecord(33, {}, PutUnitRecord, unit); }

bool QvdUser::WriteUnitConfig(const UnitConfigV3& unit) { return WriteRecord(33, {}, PutUnitRecord, unit); }

bool QvdUser::ReadPanelConfig(uint8_t bank, uint8_t panel, PanelConfig& record)
{
    return ReadRecord(34, {bank, panel}, GetPanelRecord, record);
}

bool QvdUser::ReadPanelConfig(uint8_t bank, uint8_t panel, PanelConfigV3& record)
{
    return ReadRecord(34, {bank, panel}, GetPanelRecord, record);
}

bool QvdUser::WritePanelConfig(uint8_t panel, const PanelConfig& record)
{
    return WriteRecord(35, {panel}, PutPanelRecord, record);
}

bool QvdUser::WritePanelConfig(uint8_t panel, const PanelConfigV3& record)
{
    return WriteRecord(35, {panel}, PutPanelRecord, record);
}

bool QvdUser::ReadBreakerConfig(uint8_t bank, uint8_t panel, uint8_t index, BreakerConfig& record)
{
    return ReadRecord(36, {bank, panel, index}, GetBreakerRecord, record);
}

bool QvdUser::WriteBreakerConfig(uint8_t panel, uint8_t index, const BreakerConfig& record)
{
    return WriteRecord(37, {panel, index}, PutBreakerRecord, record);
}

bool QvdUser::ReadCtConfig(uint8_t bank, uint8_t ct, CtConfig& record)
{
    return ReadRecord(40, {bank, ct}, GetCtRecord, record);
}

bool QvdUser::WriteCtConfig(uint8_t ct, const CtConfig& record) { return WriteRecord(41, {ct}, PutCtRecord, record); }

bool QvdUser::ReadSubfeedConfig(uint8_t bank, uint8_t panel, uint8_t index, SubfeedConfig& record)
{
    return ReadRecord(143, {bank, panel, index}, GetSubfeedRecord, record);
}

bool QvdUser::ReadSubfeedConfig(uint8_t bank, uint8_t panel, uint8_t index, SubfeedConfigV3& record)
{
    return ReadRecord(143, {bank, panel, index}, GetSubfeedRecord, record);
}

bool QvdUser::WriteSubfeedConfig(uint8_t panel, uint8_t index, const SubfeedConfig& record)
{
    return WriteRecord(144, {panel, index}, PutSubfeedRecord, record);
}

bool QvdUser::WriteSubfeedConfig(uint8_t panel, uint8_t index, const SubfeedConfigV3& record)
{
    return WriteRecord(144, {panel, index}, PutSubfeedRecord, record);
}
