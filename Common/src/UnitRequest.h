#pragma once

#include "Buffer.h"

#include <cstdint>

class GzpLink;

// What the request objects of both unit families share: the request and
// reply buffers, the exchange of one command on the channel with its status
// check, the raw exchanges, and the event-log commands, whose forms are the
// same in both families. A family's request object derives from this and
// adds its own commands.
//
// A method returns false when the request did not fit, no matching reply
// came, the status was not 0x64, or the reply ended inside the fields the
// method reads (so a cut-short reply never passes as zeros). Outputs are
// written only when a method returns true. Used by one thread at a time; the
// channel serialises the exchanges of several request objects.
class UnitRequest {
public:
    static constexpr int kBufferSize = 4000;
    static constexpr uint8_t kStatusOk = 0x64; // 'd'

    // Why the last call failed, for diagnostics; kNone after a success.
    enum Error {
        kNone,
        kBadArgument,     // refused before anything was sent
        kRequestTooLarge, // the request did not fit its buffer; nothing sent
        kNoReply,         // channel closed or no matching reply in time
        kRefused,         // a status other than 0x64, or an empty reply
        kShortReply,      // the reply ended inside its fields
        kBadReply,        // the reply's contents break the record's bounds
    };

    // One event-log entry. index is the index that was asked for; time is
    // the unit's unsigned 32-bit seconds since 1970 UTC.
    struct Event {
        uint16_t index = 0;
        uint16_t id = 0;
        int64_t time = 0;
        uint16_t param1 = 0;
        uint16_t param2 = 0;
    };

    UnitRequest(GzpLink& link, uint8_t address);
    UnitRequest(const UnitRequest&) = delete;
    UnitRequest& operator=(const UnitRequest&) = delete;

    Error LastError() const { return error_; }
    uint8_t Address() const { return address_; }

    bool GetEventLogInfo(uint8_t log, uint16_t& count, uint16_t& newest);     // 17
    bool AddEvent(uint8_t log, uint16_t id, uint16_t param1, uint16_t param2); // 18
    bool GetEventLogEntry(uint8_t log, uint16_t index, Event& event);          // 19
    bool ClearEventLog(uint8_t log);                                           // 20

    // Raw exchanges of message types 1 and 0 on the caller's buffers, with
    // no status handling.
    bool TransactType1(Buffer& request, Buffer& reply);
    bool TransactType0(Buffer& request, Buffer& reply);

protected:
    ~UnitRequest() = default;

    // Resets the request and puts the command byte.
    Buffer& Begin(uint8_t command);
    // Sends the request to address (the object's own by default) and takes
    // the status byte.
    bool Send(uint8_t address);
    bool Send() { return Send(address_); }
    // After the fields were read: true when the reply did not run short.
    bool Complete();
    // After a record reader: true when it succeeded.
    bool Record(bool parsed);
    bool Fail(Error error);
    // One exchange of the given message type on the caller's buffers.
    bool Raw(Buffer& request, Buffer& reply, uint8_t type);

    GzpLink* link_;
    Buffer request_;
    Buffer reply_;
    uint8_t address_;
    Error error_ = kNone;
};
