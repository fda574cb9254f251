#pragma once

#include "Buffer.h"
#include "LinkFailure.h"
#include "UnitGate.h"

#include <cstdint>
#include <string>

class GzpLink;
struct ByteTextRecord;
struct PortSettings;

// What the request objects of both unit families share: the request and
// reply buffers, the exchange of one command on the channel with its status
// check, the raw exchanges, and every command whose request and reply are
// the same in both families. A family's request object derives from this and
// adds the commands that are its own or whose forms differ between them.
//
// A method returns false when its arguments were refused, the request did
// not fit, no matching reply came, the status was not 0x64, or the reply
// ended inside the fields the method reads (so a cut-short reply never
// passes as zeros). Outputs are written only when a method returns true,
// unless a method says otherwise. Used by one thread at a time; the channel
// serialises the exchanges of several request objects.
class UnitRequest {
public:
    static constexpr int kBufferSize = 4000;
    static constexpr uint8_t kStatusOk = 0x64; // 'd'

    // Command bytes of the commands defined here.
    enum Command : uint8_t {
        kGetEventLogInfo = 17,
        kAddEvent = 18,
        kGetEventLogEntry = 19,
        kClearEventLog = 20,
        kWriteMemory = 26,
        kCommitConfig = 42,
        kCommand43 = 43,
        kRestart = 50,
        kRead60 = 60,
        kReadString61 = 61,
        kReadPairs62 = 62,
        kReadWords70 = 70,
        kGetRunState = 71,
        kGuardedCommand72 = 72,
        kGuardedCommand73 = 73,
        kCommand74 = 74,
        kWriteWords75 = 75,
        kCommand76 = 76,
        kCompute77 = 77,
        kRead78 = 78,
        kGetUnitAddress = 79,
        kGetFirmware = 80,
        kRead81 = 81,
        kRead82 = 82,
        kCommand83 = 83,
        kWriteWords85 = 85,
        kSetFlag137 = 137,
        kGetFlag138 = 138,
        kGetClock = 140,
        kSetClock = 141,
        kResetConfig = 146,
        kGetSchemaVersion = 148,
        kGetAutoZero = 149,
        kSetAutoZero = 150,
        kReadChunk151 = 151,
        kReadDump155 = 155,
        kWritePortSettings = 165,
        kReadPortSettings = 166,
        kReadList180 = 180,
        kWriteRecord181 = 181,
        kReadRecord182 = 182,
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

    // Why the last call failed, for the user (LinkFailureText): the
    // channel's reason when no reply came, Refused, BadReply, BadArgument or
    // RequestTooLarge for the failures seen here; None after a success.
    LinkFailure LastFailure() const { return failure_; }
    uint8_t Address() const { return address_; }

    // What this object's exchanges carry through the channel's gate from
    // now on (plain unless set): a window command's pass, or the asking of
    // who is on the port. An exchange the gate holds back fails with its
    // reason, and nothing is sent.
    void Carry(const GatePass& pass) { pass_ = pass; }
    const GatePass& Pass() const { return pass_; }
    GzpLink& Link() const { return *link_; }

    // Event logs; which logs a unit keeps is its family's.
    bool GetEventLogInfo(uint8_t log, uint16_t& count, uint16_t& newest);
    bool AddEvent(uint8_t log, uint16_t id, uint16_t param1, uint16_t param2);
    bool GetEventLogEntry(uint8_t log, uint16_t index, Event& event);
    bool ClearEventLog(uint8_t log);

    // Identification and state.
    bool GetRunState(uint16_t& state, uint32_t& value);
    // Always asks address 0, whatever this object's address.
    bool GetUnitAddress(uint8_t& address);
    // Command 80 of units of schema 5 or later.
    bool GetFirmwareVersion(std::string& version);
    // Command 80 of units below schema 5.
    bool GetFirmwareInfo(std::string& name, uint16_t& word1, uint16_t& word2, uint16_t& build, uint16_t& hardwareType);
    bool GetSchemaVersion(uint16_t& schema);

    // Installing a configuration.
    // Waits up to the channel's commit wait (10 s) for the unit and leaves
    // the calling thread's wait at the reply wait (250 ms).
    bool CommitConfig();
    // Carries the guard value.
    bool Restart();
    // Sends with the caller's wait and leaves the calling thread's wait at
    // the reply wait.
    bool ResetConfig();

    // Clock and CT auto-zero.
    bool GetClock(int64_t& time);
    // Sends the low 32 bits of time.
    bool SetClock(int64_t time);
    bool GetAutoZero(bool& on);
    bool SetAutoZero(bool on);

    // The records both families carry alike.
    bool WritePortSettings(const PortSettings& settings);
    bool ReadPortSettings(PortSettings& settings);
    bool WriteRecord181(const ByteTextRecord& record);
    bool ReadRecord182(ByteTextRecord& record);

    // Commands that no tool sends; only their forms are known.
    // Refused without an exchange unless 0 <= offset, 0 <= count <= 500 and
    // offset + count <= 32768.
    bool WriteMemory(int offset, int count, const uint8_t* bytes);
    bool Command43();
    bool Read60(uint16_t& word, uint32_t& value);
    bool ReadString61(uint16_t arg, std::string& text);
    // Fills count pairs; pairs the unit did not send are 0.
    bool ReadPairs62(int count, uint32_t* first, uint32_t* second);
    // words takes n values.
    bool ReadWords70(uint32_t address, uint16_t n, uint16_t* words);
    bool GuardedCommand72();
    bool GuardedCommand73();
    bool Command74(uint16_t arg);
    bool WriteWords75(uint32_t address, uint16_t n, const uint16_t* words, bool& result);
    bool Command76(uint16_t arg, bool& result);
    bool Compute77(uint32_t a, uint16_t b, uint32_t& result);
    bool Read78(uint16_t& a, uint32_t& b, uint16_t& c);
    bool Read81(uint8_t arg, uint32_t& a, uint32_t& b);
    bool Read82(uint8_t arg, double (&values)[4], uint32_t (&words)[4]);
    bool Command83();
    bool WriteWords85(uint32_t address, uint16_t n, const uint16_t* words, bool& result);
    bool SetFlag137(uint8_t index, bool on);
    bool GetFlag138(uint8_t index, bool& on);
    // position is sent and written back; bytes takes n bytes.
    bool ReadChunk151(uint8_t arg, uint8_t n, uint16_t& position, float& value, uint16_t& word, uint8_t* bytes);
    // dump is cleared first; on success it is a new buffer the caller deletes.
    bool ReadDump155(Buffer*& dump);
    // Reads at most capacity values; capacity becomes n when the unit sent
    // fewer.
    bool ReadList180(int& capacity, uint32_t* values);

    // Raw exchanges of message types 1 and 0 on the caller's buffers, with
    // no status handling.
    bool TransactType1(Buffer& request, Buffer& reply);
    bool TransactType0(Buffer& request, Buffer& reply);

protected:
    // The unit memory that the memory commands address, and the most bytes
    // one memory or block write carries.
    static constexpr int kMemorySize = 32768;
    static constexpr int kTransferLimit = 500;

    ~UnitRequest() = default;

    // Resets the request and puts the command byte.
    Buffer& Begin(uint8_t command);
    // Sends the request to address (the object's own by default) and takes
    // the status byte.
    bool Send(uint8_t address);
    bool Send() { return Send(address_); }
    // Sends the command with the guard value.
    bool SendGuarded(uint8_t command);
    // After the fields were read: true when the reply did not run short.
    bool Complete();
    // Before a table is read: true when the reply did not run short and
    // still holds bytes bytes.
    bool Holds(int bytes);
    // After a record reader: true when it succeeded.
    bool Record(bool parsed);
    // Runs read (Buffer&, Form&) on the reply and a copy of record, and hands
    // the copy out only when it succeeded: a reader fills what it reaches,
    // and may keep fields of the record it does not read.
    template <typename Form, typename Reader>
    bool TakeRecord(Form& record, Reader read)
    {
        Form parsed = record;
        if (!Record(read(reply_, parsed)))
            return false;
        record = parsed;
        return true;
    }
    // The head that the replies of 151 and 152 share: a word, a float, a
    // word, then n bytes; the outputs change only once all of it is there.
    bool ChunkReply(uint8_t n, uint16_t& word1, float& value, uint16_t& word2, uint8_t* bytes);
    // Keeps why the call failed and returns false.
    bool Fail(LinkFailure failure);
    // Clears the failure after an exchange that went through.
    bool Succeed();
    // Sends the command with no arguments; the reply is a word and a
    // 32-bit value (commands 60 and 71).
    bool ReadWordAndValue(uint8_t command, uint16_t& word, uint32_t& value);
    // One exchange of the given message type on the caller's buffers.
    bool Raw(Buffer& request, Buffer& reply, uint8_t type);

    GzpLink* link_;
    Buffer request_;
    Buffer reply_;
    uint8_t address_;
    LinkFailure failure_ = LinkFailure::None;
    GatePass pass_;

private:
    // Commands 75 and 85 differ only in their command byte.
    bool WriteWords(uint8_t command, uint32_t address, uint16_t n, const uint16_t* words, bool& result);
};
