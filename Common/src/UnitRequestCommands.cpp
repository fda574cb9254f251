// The shared commands the tools send: identification, installing a
// configuration, clock, auto-zero and the shared records.
#include "UnitRequest.h"

#include "ByteTextRecord.h"
#include "GzpLink.h"
#include "PortSettings.h"

#include <utility>

// Delegates to the shared ReadWordAndValue helper with kGetRunState; Read60 uses the same helper
// with its own command, so both replies are parsed the same way.
bool UnitRequest::GetRunState(uint16_t& state, uint32_t& value) { return ReadWordAndValue(kGetRunState, state, value); }

bool UnitRequest::GetUnitAddress(uint8_t& address)
{
    Begin(kGetUnitAddress);
    // Asks whoever listens on the line, whatever this object's address.
    if (!Send(0))
        return false;
    // The byte goes into a local first, so the caller's address is written only after Complete()
    // succeeds and stays unchanged on any failure.
    const uint8_t read = reply_.GetU8();
    if (!Complete())
        return false;
    address = read;
    return true;
}

bool UnitRequest::GetFirmwareVersion(std::string& version)
{
    Begin(kGetFirmware);
    if (!Send())
        return false;
    // The same read-then-check pattern applies here: version keeps its old contents unless
    // Complete() succeeds, and the string is then moved in rather than copied.
    std::string read = reply_.GetString();
    if (!Complete())
        return false;
    version = std::move(read);
    return true;
}

bool UnitRequest::GetFirmwareInfo(std::string& name, uint16_t& word1, uint16_t& word2, uint16_t& build,
                                  uint16_t& hardwareType)
{
    // This sends the same kGetFirmware command as GetFirmwareVersion but parses further: the name
    // string, then four 16-bit words in the order read below.
    Begin(kGetFirmware);
    if (!Send())
        return false;
    std::string readName = reply_.GetString();
    const uint16_t readWord1 = reply_.GetU16();
    const uint16_t readWord2 = reply_.GetU16();
    const uint16_t readBuild = reply_.GetU16();
    const uint16_t readHardware = reply_.GetU16();
    // None of the five outputs is touched unless every field was read and Complete() succeeds.
    if (!Complete())
        return false;
    name = std::move(readName);
    word1 = readWord1;
    word2 = readWord2;
    build = readBuild;
    hardwareType = readHardware;
    return true;
}

bool UnitRequest::GetSchemaVersion(uint16_t& schema)
{
    Begin(kGetSchemaVersion);
    if (!Send())
        return false;
    const uint16_t read = reply_.GetU16();
    if (!Complete())
        return false;
    schema = read;
    return true;
}

bool UnitRequest::CommitConfig()
{
    // The unit writes its memory before it answers.
    link_->SetTimeout(link_->Timeouts().commitMs);
    Begin(kCommitConfig);
    const bool ok = Send();
    // ResetTimeout is called whether Send succeeded or failed, so a failed commit still goes
    // through it before the next command.
    link_->ResetTimeout();
    return ok;
}

bool UnitRequest::Restart() { return SendGuarded(kRestart); }

bool UnitRequest::ResetConfig()
{
    Begin(kResetConfig);
    const bool ok = Send();
    link_->ResetTimeout();
    return ok;
}

bool UnitRequest::GetClock(int64_t& time)
{
    Begin(kGetClock);
    if (!Send())
        return false;
    const uint32_t seconds = reply_.GetU32();
    // A reply without the seconds is no clock reading.
    if (!Complete())
        return false;
    // The unsigned 32-bit seconds widen to int64_t without a sign change, so a reading of
    // 0xFFFFFFFF becomes 4294967295, not -1.
    time = int64_t(seconds);
    return true;
}

bool UnitRequest::SetClock(int64_t time)
{
    // The time passes through uint64_t and is cut to its low 32 bits, both by modular conversion:
    // 4294967301 (2^32 + 5) is sent as 5, and -1 is sent as 0xFFFFFFFF.
    Begin(kSetClock).PutU32(uint32_t(uint64_t(time)));
    return Send();
}

bool UnitRequest::GetAutoZero(bool& on)
{
    Begin(kGetAutoZero);
    if (!Send())
        return false;
    const bool read = reply_.GetBool();
    if (!Complete())
        return false;
    on = read;
    return true;
}

bool UnitRequest::SetAutoZero(bool on)
{
    Begin(kSetAutoZero).PutBool(on);
    return Send();
}

bool UnitRequest::WritePortSettings(const PortSettings& settings)
{
    // PutPortSettings writes the settings' fields into the request buffer that Begin returns,
    // after the command.
    PutPortSettings(Begin(kWritePortSettings), settings);
    return Send();
}

bool UnitRequest::ReadPortSettings(PortSettings& settings)
{
    Begin(kReadPortSettings);
    if (!Send())
        return false;
    // TakeRecord parses the reply, using GetPortSettings as the reader for the record.
    return TakeRecord(settings, GetPortSettings);
}

bool UnitRequest::WriteRecord181(const ByteTextRecord& record)
{
    // Record 181 is written here and record 182 is read below, both in the ByteTextRecord form.
    PutByteTextRecord(Begin(kWriteRecord181), record);
    return Send();
}

bool UnitRequest::ReadRecord182(ByteTextRecord& record)
{
    Begin(kReadRecord182);
    if (!Send())
        return false;
    return TakeRecord(record, GetByteTextRecord);
}
