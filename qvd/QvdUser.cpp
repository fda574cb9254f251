#include "QvdUser.h"

#include "ByteTextRecord.h"
#include "GzpLink.h"
#include "PortSettings.h"
#include "UnitGuard.h"

QvdUser::QvdUser(GzpLink& link, uint8_t address, int schema)
    : UnitRequest(link, address), schema_(schema)
{
}

bool QvdUser::CommitConfig()
{
    // The unit writes its memory before it answers.
    link_->SetTimeout(kCommitTimeoutMs);
    Begin(42);
    const bool ok = Send();
    link_->SetTimeout(GzpLink::kDefaultTimeoutMs);
    return ok;
}

bool QvdUser::Restart()
{
    Begin(50).PutU32(kUnitGuard);
    return Send();
}

bool QvdUser::ResetConfig()
{
    Begin(146);
    const bool ok = Send();
    link_->SetTimeout(GzpLink::kDefaultTimeoutMs);
    return ok;
}

bool QvdUser::GetRunState(uint16_t& state, uint32_t& value)
{
    Begin(71);
    if (!Send())
        return false;
    state = reply_.GetU16();
    value = reply_.GetU32();
    return Complete();
}

bool QvdUser::GetUnitAddress(uint8_t& address)
{
    Begin(79);
    // Asks whoever listens on the line, whatever this object's address.
    if (!Send(0))
        return false;
    address = reply_.GetU8();
    return Complete();
}

bool QvdUser::GetFirmwareVersion(std::string& version)
{
    Begin(80);
    if (!Send())
        return false;
    version = reply_.GetString();
    return Complete();
}

bool QvdUser::GetFirmwareInfo(std::string& name, uint16_t& word1, uint16_t& word2, uint16_t& build,
                              uint16_t& hardwareType)
{
    Begin(80);
    if (!Send())
        return false;
    name = reply_.GetString();
    word1 = reply_.GetU16();
    word2 = reply_.GetU16();
    build = reply_.GetU16();
    hardwareType = reply_.GetU16();
    return Complete();
}

bool QvdUser::GetSchemaVersion(uint16_t& schema)
{
    Begin(148);
    if (!Send())
        return false;
    schema = reply_.GetU16();
    return Complete();
}

bool QvdUser::ClearAlarms(uint8_t panel)
{
    Begin(139).PutU8(panel);
    if (!Send())
        return false;
    return Complete();
}

bool QvdUser::GetClock(int64_t& time)
{
    Begin(140);
    if (!Send())
        return false;
    time = int64_t(reply_.GetU32());
    // A reply without the seconds is no clock reading.
    return Complete();
}

bool QvdUser::SetClock(int64_t time)
{
    Begin(141).PutU32(uint32_t(time));
    return Send();
}

bool QvdUser::ResetPanelEnergy(uint8_t panel)
{
    Begin(147).PutU8(panel);
    return Send();
}

bool QvdUser::GetAutoZero(bool& on)
{
    Begin(149);
    if (!Send())
        return false;
    on = reply_.GetBool();
    return Complete();
}

bool QvdUser::SetAutoZero(bool on)
{
    Begin(150).PutBool(on);
    if (!Send())
        return false;
    return Complete();
}

bool QvdUser::WritePortSettings(const PortSettings& settings)
{
    PutPortSettings(Begin(165), settings);
    return Send();
}

bool QvdUser::ReadPortSettings(PortSettings& settings)
{
    Begin(166);
    if (!Send())
        return false;
    return Record(GetPortSettings(reply_, settings));
}

bool QvdUser::WriteRecord181(const ByteTextRecord& record)
{
    PutByteTextRecord(Begin(181), record);
    return Send();
}

bool QvdUser::ReadRecord182(ByteTextRecord& record)
{
    Begin(182);
    if (!Send())
        return false;
    return Record(GetByteTextRecord(reply_, record));
}

bool QvdUser::ExchangeText(const std::string& request, std::string& reply)
{
    reply.clear();
    request_.Reset(0, 0);
    request_.PutBytes(request.data(), int(request.size()));
    if (!Raw(request_, reply_, GzpLink::kCompressed))
        return false;
    const int n = reply_.Readable();
    reply.assign(reinterpret_cast<const char*>(reply_.ReadAt(0)), size_t(n));
    return true;
}
