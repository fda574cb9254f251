// The configuration record commands, in the record forms of the object's
// schema.
#include "QvdUser.h"

#include "RecordDispatch.h"

bool QvdUser::SendRecord(bool put)
{
    if (request_.HasError())
        return Fail(kRequestTooLarge);
    if (!put)
        return Fail(kBadArgument);
    return Send();
}

bool QvdUser::ReadUnitConfig(uint8_t bank, UnitConfig& unit)
{
    Begin(32).PutU8(bank);
    if (!Send())
        return false;
    return Record(GetUnitRecord(schema_, reply_, unit));
}

bool QvdUser::ReadUnitConfig(uint8_t bank, UnitConfigV3& unit)
{
    Begin(32).PutU8(bank);
    if (!Send())
        return false;
    return Record(GetUnitRecord(schema_, reply_, unit));
}

bool QvdUser::WriteUnitConfig(const UnitConfig& unit)
{
    return SendRecord(PutUnitRecord(schema_, Begin(33), unit));
}

bool QvdUser::WriteUnitConfig(const UnitConfigV3& unit)
{
    return SendRecord(PutUnitRecord(schema_, Begin(33), unit));
}

bool QvdUser::ReadPanelConfig(uint8_t bank, uint8_t panel, PanelConfig& record)
{
    Buffer& b = Begin(34);
    b.PutU8(bank);
    b.PutU8(panel);
    if (!Send())
        return false;
    return Record(GetPanelRecord(schema_, reply_, record));
}

bool QvdUser::ReadPanelConfig(uint8_t bank, uint8_t panel, PanelConfigV3& record)
{
    Buffer& b = Begin(34);
    b.PutU8(bank);
    b.PutU8(panel);
    if (!Send())
        return false;
    return Record(GetPanelRecord(schema_, reply_, record));
}

bool QvdUser::WritePanelConfig(uint8_t panel, const PanelConfig& record)
{
    Buffer& b = Begin(35);
    b.PutU8(panel);
    return SendRecord(PutPanelRecord(schema_, b, record));
}

bool QvdUser::WritePanelConfig(uint8_t panel, const PanelConfigV3& record)
{
    Buffer& b = Begin(35);
    b.PutU8(panel);
    return SendRecord(PutPanelRecord(schema_, b, record));
}

bool QvdUser::ReadBreakerConfig(uint8_t bank, uint8_t panel, uint8_t index, BreakerConfig& record)
{
    Buffer& b = Begin(36);
    b.PutU8(bank);
    b.PutU8(panel);
    b.PutU8(index);
    if (!Send())
        return false;
    return Record(GetBreakerRecord(schema_, reply_, record));
}

bool QvdUser::WriteBreakerConfig(uint8_t panel, uint8_t index, const BreakerConfig& record)
{
    Buffer& b = Begin(37);
    b.PutU8(panel);
    b.PutU8(index);
    return SendRecord(PutBreakerRecord(schema_, b, record));
}

bool QvdUser::ReadCtConfig(uint8_t bank, uint8_t ct, CtConfig& record)
{
    Buffer& b = Begin(40);
    b.PutU8(bank);
    b.PutU8(ct);
    if (!Send())
        return false;
    return Record(GetCtRecord(schema_, reply_, record));
}

bool QvdUser::WriteCtConfig(uint8_t ct, const CtConfig& record)
{
    Buffer& b = Begin(41);
    b.PutU8(ct);
    return SendRecord(PutCtRecord(schema_, b, record));
}

bool QvdUser::ReadSubfeedConfig(uint8_t bank, uint8_t panel, uint8_t index, SubfeedConfig& record)
{
    Buffer& b = Begin(143);
    b.PutU8(bank);
    b.PutU8(panel);
    b.PutU8(index);
    if (!Send())
        return false;
    return Record(GetSubfeedRecord(schema_, reply_, record));
}

bool QvdUser::ReadSubfeedConfig(uint8_t bank, uint8_t panel, uint8_t index, SubfeedConfigV3& record)
{
    Buffer& b = Begin(143);
    b.PutU8(bank);
    b.PutU8(panel);
    b.PutU8(index);
    if (!Send())
        return false;
    return Record(GetSubfeedRecord(schema_, reply_, record));
}

bool QvdUser::WriteSubfeedConfig(uint8_t panel, uint8_t index, const SubfeedConfig& record)
{
    Buffer& b = Begin(144);
    b.PutU8(panel);
    b.PutU8(index);
    return SendRecord(PutSubfeedRecord(schema_, b, record));
}

bool QvdUser::WriteSubfeedConfig(uint8_t panel, uint8_t index, const SubfeedConfigV3& record)
{
    Buffer& b = Begin(144);
    b.PutU8(panel);
    b.PutU8(index);
    return SendRecord(PutSubfeedRecord(schema_, b, record));
}
