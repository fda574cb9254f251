/*
 * Builds, sends and reads the commands that both unit families share. Begin clears request_ and
 * puts the command byte, and the caller appends the fields. Send passes the request through the
 * link with this object's gate pass, then takes the status byte from reply_. Readers take their
 * fields into locals and copy them out only after Complete finds the reply did not run short; Fail
 * and Succeed keep the reason that LastFailure reports.
 */
#include "UnitRequest.h"

#include "GuardWord.h"
#include "GzpLink.h"

UnitRequest::UnitRequest(GzpLink& link, uint8_t address)
    : link_(&link), request_(kBufferSize), reply_(kBufferSize), address_(address)
{
}

Buffer& UnitRequest::Begin(uint8_t command)
{
    request_.Reset(0, 0);
    request_.PutU8(command);
    return request_;
}

bool UnitRequest::Fail(LinkFailure failure)
{
    failure_ = failure;
    return false;
}

bool UnitRequest::Succeed()
{
    failure_ = LinkFailure::None;
    return true;
}

bool UnitRequest::Send(uint8_t address)
{
    // An overflowed request would go out cut short or empty.
    if (request_.HasError())
        return Fail(LinkFailure::RequestTooLarge);
    LinkFailure why = LinkFailure::None;
    // The link fills why when the exchange fails.
    if (!link_->Transact(address, request_, reply_, GzpLink::kCommand, &why, pass_))
        return Fail(why);
    const uint8_t status = reply_.GetU8();
    // An empty reply carries no status to refuse with.
    if (reply_.HasError())
        return Fail(LinkFailure::BadReply);
    if (status != kStatusOk)
        return Fail(LinkFailure::Refused);
    return Succeed();
}

bool UnitRequest::SendGuarded(uint8_t command)
{
    Begin(command).PutU32(kUnitGuard);
    return Send();
}

bool UnitRequest::Complete()
{
    if (reply_.HasError())
        return Fail(LinkFailure::BadReply);
    return true;
}

bool UnitRequest::Holds(int bytes)
{
    // Checked before a table loop, so a reader never walks past the reply's end.
    if (reply_.HasError() || reply_.Readable() < bytes)
        return Fail(LinkFailure::BadReply);
    return true;
}

bool UnitRequest::Record(bool parsed)
{
    if (reply_.HasError() || !parsed)
        return Fail(LinkFailure::BadReply);
    return true;
}

bool UnitRequest::ReadWordAndValue(uint8_t command, uint16_t& word, uint32_t& value)
{
    Begin(command);
    if (!Send())
        return false;
    // The fields go to locals first, so a short reply leaves word and value as they were.
    const uint16_t readWord = reply_.GetU16();
    const uint32_t readValue = reply_.GetU32();
    if (!Complete())
        return false;
    word = readWord;
    value = readValue;
    return true;
}

bool UnitRequest::Raw(Buffer& request, Buffer& reply, uint8_t type)
{
    if (request.HasError())
        return Fail(LinkFailure::RequestTooLarge);
    LinkFailure why = LinkFailure::None;
    // Raw exchanges use the caller's buffers and take no status byte, so any reply that arrives
    // counts as success.
    if (!link_->Transact(address_, request, reply, type, &why, pass_))
        return Fail(why);
    return Succeed();
}

bool UnitRequest::GetEventLogInfo(uint8_t log, uint16_t& count, uint16_t& newest)
{
    Begin(kGetEventLogInfo).PutU8(log);
    if (!Send())
        return false;
    const uint16_t entries = reply_.GetU16();
    const uint16_t last = reply_.GetU16();
    if (!Complete())
        return false;
    count = entries;
    newest = last;
    return true;
}

bool UnitRequest::AddEvent(uint8_t log, uint16_t id, uint16_t param1, uint16_t param2)
{
    Buffer& b = Begin(kAddEvent);
    b.PutU8(log);
    b.PutU16(id);
    b.PutU16(param1);
    b.PutU16(param2);
    return Send();
}

bool UnitRequest::GetEventLogEntry(uint8_t log, uint16_t index, Event& event)
{
    Buffer& b = Begin(kGetEventLogEntry);
    b.PutU8(log);
    b.PutU16(index);
    if (!Send())
        return false;
    Event entry;
    // The index is taken from the request, not read from the reply.
    entry.index = index;
    entry.id = reply_.GetU16();
    // The unsigned 32-bit seconds widen into int64_t without turning negative.
    entry.time = int64_t(reply_.GetU32());
    entry.param1 = reply_.GetU16();
    entry.param2 = reply_.GetU16();
    // A short reply leaves the caller's entry as it was, so a store never
    // holds a half-read entry.
    if (!Complete())
        return false;
    event = entry;
    return true;
}

bool UnitRequest::ClearEventLog(uint8_t log)
{
    Begin(kClearEventLog).PutU8(log);
    return Send();
}

bool UnitRequest::TransactType1(Buffer& request, Buffer& reply) { return Raw(request, reply, GzpLink::kRaw1); }

bool UnitRequest::TransactType0(Buffer& request, Buffer& reply) { return Raw(request, reply, GzpLink::kRaw0); }
