// Arbitrary replies, through the request channel, to the identification,
// run-state, clock, event-log and CPLD commands and to the record commands
// both unit families share. The first byte picks the command, its top bit
// the family for the commands both families have; the rest is the reply
// payload from its status byte on. A command must send its request form,
// succeed exactly when the status is 0x64 and the reply holds every field,
// then hand out the fields as the reply carries them, and leave its outputs
// as they were when it fails.
#include "Buffer.h"
#include "ByteTextRecord.h"
#include "FuzzLink.h"
#include "PortSettings.h"
#include "QvdUser.h"
#include "TpzUser.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The outputs of one call in order, as text to compare.
class Fields {
public:
    Fields& operator<<(uint64_t v)
    {
        text_ += std::to_string(v) + ',';
        return *this;
    }
    Fields& operator<<(const std::string& s)
    {
        text_ += std::to_string(s.size()) + ':' + s + ',';
        return *this;
    }
    Fields& operator<<(const PortSettings& s)
    {
        *this << uint64_t(s.address);
        for (const PortSettings::Port& p : s.ports)
            *this << uint64_t(p.protocol) << uint64_t(p.baud) << uint64_t(p.parity) << uint64_t(p.spare);
        return *this;
    }
    Fields& operator<<(const ByteTextRecord& r)
    {
        *this << r.code << std::string(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
        return *this << r.text1 << r.text2;
    }
    Fields& operator<<(const UnitRequest::Event& e)
    {
        return *this << e.index << e.id << uint64_t(e.time) << e.param1 << e.param2;
    }
    bool operator!=(const Fields& other) const { return text_ != other.text_; }

private:
    std::string text_;
};

struct Command {
    // The command byte and the arguments the call sends.
    std::vector<uint8_t> request;
    // Runs the call on unit (a command both families have) or tpz, with its
    // outputs preset; the outputs go into before and after the call.
    bool (*call)(UnitRequest& unit, TpzUser& tpz, Fields& before, Fields& after);
    // The outputs as the reply carries them after its status byte; false
    // when the reply does not hold them all.
    bool (*read)(Buffer& reply, Fields& fields);
};

const Command kCommands[] = {
    {{UnitRequest::kGetEventLogInfo, 2},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         uint16_t count = 0xA5A5, newest = 0x5A5A;
         before << count << newest;
         const bool ok = unit.GetEventLogInfo(2, count, newest);
         after << count << newest;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetU16();
         fields << reply.GetU16();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetEventLogInfo, 0},
     [](UnitRequest&, TpzUser& tpz, Fields& before, Fields& after) {
         int count = -1, newest = -2;
         before << uint64_t(count) << uint64_t(newest);
         const bool ok = tpz.GetEventLogInfo(0, count, newest);
         after << uint64_t(count) << uint64_t(newest);
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetU16();
         fields << reply.GetU16();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetEventLogEntry, 1, 7, 0},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         UnitRequest::Event event{1, 2, -3, 4, 5};
         before << event;
         const bool ok = unit.GetEventLogEntry(1, 7, event);
         after << event;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         // The index is the one asked for; the time the unit's 32-bit seconds.
         fields << 7;
         fields << reply.GetU16();
         fields << reply.GetU32();
         fields << reply.GetU16();
         fields << reply.GetU16();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetEventLogEntry, 0, 42, 1},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         UnitRequest::Event event{9, 8, 7, 6, 5};
         before << event;
         const bool ok = unit.GetEventLogEntry(0, 298, event);
         after << event;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << 298;
         fields << reply.GetU16();
         fields << reply.GetU32();
         fields << reply.GetU16();
         fields << reply.GetU16();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetFirmware},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         std::string version = "unchanged";
         before << version;
         const bool ok = unit.GetFirmwareVersion(version);
         after << version;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetString();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetFirmware},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         std::string name = "unchanged";
         uint16_t word1 = 1, word2 = 2, build = 3, hardware = 4;
         before << name << word1 << word2 << build << hardware;
         const bool ok = unit.GetFirmwareInfo(name, word1, word2, build, hardware);
         after << name << word1 << word2 << build << hardware;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetString();
         for (int i = 0; i < 4; ++i)
             fields << reply.GetU16();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetSchemaVersion},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         uint16_t schema = 0xEEEE;
         before << schema;
         const bool ok = unit.GetSchemaVersion(schema);
         after << schema;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetU16();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetUnitAddress},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         uint8_t address = 0xEE;
         before << address;
         const bool ok = unit.GetUnitAddress(address);
         after << address;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetU8();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetClock},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         int64_t time = -1;
         before << uint64_t(time);
         const bool ok = unit.GetClock(time);
         after << uint64_t(time);
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetU32();
         return reply.IsOk();
     }},
    {{UnitRequest::kGetRunState},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         uint16_t state = 0xEEEE;
         uint32_t value = 0xDDDDDDDD;
         before << state << value;
         const bool ok = unit.GetRunState(state, value);
         after << state << value;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetU16();
         fields << reply.GetU32();
         return reply.IsOk();
     }},
    {{TpzUser::kReadCpldRegister, 0},
     [](UnitRequest&, TpzUser& tpz, Fields& before, Fields& after) {
         uint16_t word = 0xEEEE;
         before << word;
         const bool ok = tpz.ReadCpldRegister(0, word);
         after << word;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         fields << reply.GetU16();
         return reply.IsOk();
     }},
    {{TpzUser::kWriteCpldRegister, 1, TpzUser::kEpoGuard & 0xFF, TpzUser::kEpoGuard >> 8},
     [](UnitRequest&, TpzUser& tpz, Fields&, Fields&) { return tpz.WriteCpldRegister(1, TpzUser::kEpoGuard); },
     [](Buffer& reply, Fields&) { return reply.IsOk(); }},
    {{UnitRequest::kReadPortSettings},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         PortSettings settings;
         settings.address = 77;
         settings.ports[1].baud = 1234;
         before << settings;
         const bool ok = unit.ReadPortSettings(settings);
         after << settings;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         PortSettings settings;
         const bool ok = GetPortSettings(reply, settings);
         fields << settings;
         return ok;
     }},
    {{UnitRequest::kReadRecord182},
     [](UnitRequest& unit, TpzUser&, Fields& before, Fields& after) {
         ByteTextRecord record;
         record.code = 9;
         record.text2 = "unchanged";
         before << record;
         const bool ok = unit.ReadRecord182(record);
         after << record;
         return ok;
     },
     [](Buffer& reply, Fields& fields) {
         ByteTextRecord record;
         const bool ok = GetByteTextRecord(reply, record);
         fields << record;
         return ok;
     }},
};

constexpr size_t kCommandCount = sizeof kCommands / sizeof kCommands[0];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzLink& line = FuzzLink::Instance();
    static QvdUser qvd(line.Link(), 0);
    static TpzUser tpz(line.Link(), 0);
    const Command& command = kCommands[(data[0] & 0x7F) % kCommandCount];
    UnitRequest& unit = (data[0] & 0x80) ? static_cast<UnitRequest&>(tpz) : qvd;

    // A reply payload fills at most a frame body after its header.
    const int n = int(size - 1 < 3996 ? size - 1 : 3996);
    const uint8_t sequence = line.Sequence();
    std::vector<uint8_t> frame = {GzpLink::kOwnAddress, 0, sequence, GzpLink::kCommand};
    frame.insert(frame.end(), data + 1, data + 1 + n);
    line.Send(frame);

    Fields before, after;
    const bool ok = command.call(unit, tpz, before, after);
    std::vector<uint8_t> request = {0, GzpLink::kOwnAddress, sequence, GzpLink::kCommand};
    request.insert(request.end(), command.request.begin(), command.request.end());
    if (line.TakeRequest() != request)
        std::abort();

    Buffer reply(data + 1, n);
    const uint8_t status = reply.GetU8();
    Fields carried;
    const bool complete = command.read(reply, carried);
    if (ok != (complete && status == UnitRequest::kStatusOk))
        std::abort();
    if (ok ? after != carried : after != before)
        std::abort();
    return 0;
}
