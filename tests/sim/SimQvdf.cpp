/*
 * Simulates a QVDF unit with two panels, keeping configuration records, readings, three or more
 * event logs, a clock and port settings, all changed under SimUnit's state lock. Handle first
 * echoes text exchanges, then serves any reply queued for the command. After that it offers the
 * request to HandleConfig, HandleReadings, HandleEvents and HandleUnit in turn; the first to
 * return true owns the reply, and if none does the request is refused. Records live in three maps
 * keyed by kind, panel and index. The committed copy is the one bank 0 reads, staged is the copy
 * that writes change and bank 1 reads, and factory is what command 146 restores into staged.
 * Readings are built from Seconds(), so they wander with time, and alarms that latch also write
 * events into the panel's own log.
 */
#include "SimQvdf.h"

#include "BranchReadings.h"
#include "Buffer.h"
#include "CtReadings.h"
#include "GuardWord.h"
#include "PanelReadings.h"
#include "PortSettings.h"
#include "SimQvdfReadings.h"

#include <cmath>
#include <ctime>

namespace {

// The status byte that starts every answered reply.
constexpr uint8_t kOk = 0x64;
constexpr int kPanels = 2;
constexpr int kBreakers = 84;
constexpr int kSubfeeds = 16;
constexpr int kCts = 118;
// The run state that command 71 always reports, followed by the seconds since the unit was built.
constexpr uint16_t kRunStateNormal = 0x1111;
// Latched alarm slots of a panel: breakers, subfeeds, main feed, panel.
constexpr int kMainFeedSlot = kBreakers + kSubfeeds;
// There are 102 slots per panel: 0–83 are breakers, 84–99 subfeeds, 100 the main feed and 101 the
// panel itself.
constexpr int kPanelSlot = kMainFeedSlot + 1;
constexpr int kAlarmSlots = kPanelSlot + 1;
// Events the unit writes on its own.
constexpr int kServiceLog = 2;
constexpr uint16_t kStartupId = 2000;
constexpr uint16_t kClockSetId = 2003;
constexpr uint16_t kRebootId = 2006;
constexpr uint16_t kMeteringResetId = 6001;

// Argument i of a request (after the command byte), or -1 when it is missing.
int Arg(const std::vector<uint8_t>& request, size_t i) { return i + 1 < request.size() ? request[i + 1] : -1; }

// Reads four argument bytes little-endian, starting at argument i. Callers check the request size
// first.
uint32_t ArgU32(const std::vector<uint8_t>& request, size_t i)
{
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k)
        v |= uint32_t(Arg(request, i + k) & 0xFF) << (8 * k);
    return v;
}

uint16_t ArgU16(const std::vector<uint8_t>& request, size_t i)
{
    return uint16_t((Arg(request, i) & 0xFF) | ((Arg(request, i + 1) & 0xFF) << 8));
}

// The reply: status, then what out holds.
void Answer(std::vector<uint8_t>& reply, const Buffer& out)
{
    // The reply starts with kOk, and the bytes in out are appended after it.
    reply.assign(1, kOk);
    reply.insert(reply.end(), out.ReadAt(0), out.ReadAt(0) + out.Readable());
}

bool Refuse(std::vector<uint8_t>& reply)
{
    reply.assign(1, SimUnit::kRefusedStatus);
    return true;
}

// The event a newly latched alarm writes to its panel's log.
uint16_t AlarmEventId(int slot, int alarm)
{
    // A breaker alarm gives 4000 plus its number, with every alarm from 2 upward capped at 4002. A
    // subfeed alarm gives 5000 plus its number, and the main feed gives 3002 plus its number. The
    // panel slot gives 3000 or 3001 according to the alarm's low bit, so slot 100 with alarm 1
    // gives 3003.
    if (slot < kBreakers)
        return uint16_t(4000 + (alarm < 3 ? alarm : 2));
    if (slot < kMainFeedSlot)
        return uint16_t(5000 + alarm);
    if (slot == kMainFeedSlot)
        return uint16_t(3002 + alarm);
    // A sine swing around base, with each phase shifted by 0.7 rad so that neighbouring values do
    // not move together.
    return uint16_t(3000 + (alarm & 1));
}

// A value that wanders slowly around base.
float Wave(double t, double base, double swing, int phase) { return float(base + swing * std::sin(t + 0.7 * phase)); }

} // namespace

SimQvdf::SimQvdf() : started_(std::chrono::steady_clock::now())
{
    // Every panel starts with all 102 latch flags clear, so the first time an alarm is raised it
    // latches and logs an event.
    for (auto& slots : latched_)
        slots.assign(kAlarmSlots, false);
    PortSettings ports;
    ports.ports[0] = {1, 115200, 0, 0};
    ports.ports[1] = {1, 9600, 0, 0};
    Buffer out(PortSettings::kWireSize);
    ports.Put(out);
    // Port settings are kept as their wire bytes, which lets command 165 store them and command
    // 166 return them without parsing.
    portSettings_.assign(out.ReadAt(0), out.ReadAt(0) + out.Readable());
}

// The unit thread calls Handle(); it must end before this part is gone.
SimQvdf::~SimQvdf() { Stop(); }

// Unit records and CTs exist only under panel 0 and index 0, or panel 0 and CT 0–117. Panel,
// breaker and subfeed records need a panel of 0 or 1.
bool SimQvdf::KeyFits(RecordKind kind, int panel, int index)
{
    switch (kind) {
    case kUnit:
        return panel == 0 && index == 0;
    case kPanel:
        return panel >= 0 && panel < kPanels && index == 0;
    case kBreaker:
        return panel >= 0 && panel < kPanels && index >= 0 && index < kBreakers;
    case kSubfeed:
        return panel >= 0 && panel < kPanels && index >= 0 && index < kSubfeeds;
    case kCt:
        return panel == 0 && index >= 0 && index < kCts;
    }
    return false;
}

// One record goes into all three maps, so it reads the same from either bank and is also what
// command 146 restores.
void SimQvdf::SetRecord(RecordKind kind, int panel, int index, std::vector<uint8_t> bytes)
{
    std::lock_guard<std::mutex> guard(StateLock());
    const Key key{kind, panel, index};
    committed_[key] = bytes;
    staged_[key] = bytes;
    factory_[key] = std::move(bytes);
}

std::vector<uint8_t> SimQvdf::RecordOf(const Records& records, RecordKind kind, int panel, int index) const
{
    std::lock_guard<std::mutex> guard(StateLock());
    auto it = records.find(Key{kind, panel, index});
    // An unknown key gives an empty vector rather than throwing.
    return it == records.end() ? std::vector<uint8_t>() : it->second;
}

std::vector<uint8_t> SimQvdf::CommittedRecord(RecordKind kind, int panel, int index) const
{
    return RecordOf(committed_, kind, panel, index);
}

std::vector<uint8_t> SimQvdf::StagedRecord(RecordKind kind, int panel, int index) const
{
    return RecordOf(staged_, kind, panel, index);
}

void SimQvdf::SetSchemaVersion(uint16_t schema)
{
    std::lock_guard<std::mutex> guard(StateLock());
    schema_ = schema;
}

void SimQvdf::SetFirmwareVersion(const std::string& text)
{
    std::lock_guard<std::mutex> guard(StateLock());
    firmwareText_ = text;
}

void SimQvdf::SetFirmwareInfo(const std::string& name, uint16_t build, uint16_t hardwareType)
{
    std::lock_guard<std::mutex> guard(StateLock());
    firmwareText_ = name;
    firmwareBuild_ = build;
    hardwareType_ = hardwareType;
}

void SimQvdf::SetRestartMs(int ms)
{
    std::lock_guard<std::mutex> guard(StateLock());
    restartMs_ = ms;
}

void SimQvdf::SetEnergyCounts(int panel, int breakers, int subfeeds)
{
    std::lock_guard<std::mutex> guard(StateLock());
    // The reply must still fit one frame.
    auto fit = [](int n) { return n < 0 ? 0 : n > 900 ? 900 : n; };
    // .at throws when the panel is out of range. The counts are clamped to 0..900 so that the
    // reply to command 142 still fits in one frame.
    energyCounts_.at(size_t(panel)) = {fit(breakers), fit(subfeeds)};
}

void SimQvdf::QueueReply(int command, std::vector<uint8_t> reply)
{
    std::lock_guard<std::mutex> guard(StateLock());
    // Queued replies for a command are served in FIFO order before any normal handling, one per
    // request. A command with an empty queue falls back to the handlers.
    queued_[command].push_back(std::move(reply));
}

void SimQvdf::AddEvent(int log, uint16_t id, uint16_t param1, uint16_t param2)
{
    std::lock_guard<std::mutex> guard(StateLock());
    AddEventLocked(log, id, param1, param2);
}

void SimQvdf::AddEventLocked(int log, uint16_t id, uint16_t param1, uint16_t param2)
{
    EventLog& l = logs_.at(size_t(log));
    l.newest = uint16_t(l.newest + 1);
    // Every event is stamped with the unit clock at the moment it is added. Once kLogCapacity is
    // exceeded the oldest entry goes, which keeps the indexes consecutive up to newest.
    l.entries.push_back(Entry{l.newest, id, ClockLocked(), param1, param2});
    if (l.entries.size() > size_t(kLogCapacity))
        l.entries.pop_front();
}

void SimQvdf::SetNewestIndex(int log, uint16_t index)
{
    std::lock_guard<std::mutex> guard(StateLock());
    logs_.at(size_t(log)).entries.clear();
    logs_.at(size_t(log)).newest = index;
}

// Returns the indexes newest first, for example {7, 6, 5} for a log that holds 5, 6 and 7.
std::vector<uint16_t> SimQvdf::EventIndexes(int log) const
{
    std::lock_guard<std::mutex> guard(StateLock());
    std::vector<uint16_t> out;
    const std::deque<Entry>& entries = logs_.at(size_t(log)).entries;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        out.push_back(e->index);
    return out;
}

int SimQvdf::Commits() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return commits_;
}

int SimQvdf::Restarts() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return restarts_;
}

bool SimQvdf::AutoZero() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return autoZero_;
}

uint32_t SimQvdf::ClockSeconds() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return ClockLocked();
}

int SimQvdf::EnergyResets(int panel) const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return energyResets_.at(size_t(panel));
}

int SimQvdf::AlarmClears(int panel) const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return alarmClears_.at(size_t(panel));
}

std::vector<uint8_t> SimQvdf::PortSettingsBytes() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return portSettings_;
}

// The unit clock is host wall time plus clockOffset_, so it keeps running after it is set.
uint32_t SimQvdf::ClockLocked() const { return uint32_t(int64_t(std::time(nullptr)) + clockOffset_); }

double SimQvdf::Seconds() const
{
    // This is the readings' own time base: steady time since construction plus ranAheadMs_. It
    // drives Wave, the alarm timing, energy and the value command 71 reports.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count() + ranAheadMs_ / 1000.0;
}

bool SimQvdf::Handle(uint8_t type, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
{
    if (type == 4) {
        reply = request; // the text exchange echoes
        return true;
    }
    if (type != 2 || request.empty())
        return false;
    const int command = request[0];
    std::lock_guard<std::mutex> guard(StateLock());
    auto queued = queued_.find(command);
    // A queued reply replaces normal handling completely, so commands that change state do nothing
    // when their reply was queued.
    if (queued != queued_.end() && !queued->second.empty()) {
        reply = std::move(queued->second.front());
        queued->second.pop_front();
        return true;
    }
    // The order matters only for ownership, because each handler returns false for commands it
    // does not serve. HandleReadings sets the refused status before returning false, and a later
    // handler overwrites it.
    if (HandleConfig(command, request, reply) || HandleReadings(command, request, reply)
        || HandleEvents(command, request, reply) || HandleUnit(command, request, reply))
        return true;
    reply.assign(1, kRefusedStatus);
    return true;
}

// Configuration records, commit, restart and reset. A request naming a
// bank, panel, index or CT the unit does not have is refused.
bool SimQvdf::HandleConfig(int command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
{
    struct Form {
        int command;
        RecordKind kind;
        bool read;
        bool panel; // a panel argument
        bool index; // an index (or CT number) argument
    };
    // Read forms take the bank, panel and index arguments in that order, skipping any the form
    // lacks. Write forms have no bank, so their arguments start at the panel.
    static const Form forms[] = {
        {32, kUnit, true, false, false},    {33, kUnit, false, false, false}, {34, kPanel, true, true, false},
        {35, kPanel, false, true, false},   {36, kBreaker, true, true, true}, {37, kBreaker, false, true, true},
        {40, kCt, true, false, true},       {41, kCt, false, false, true},    {143, kSubfeed, true, true, true},
        {144, kSubfeed, false, true, true},
    };
    reply.assign(1, kRefusedStatus);
    for (const Form& f : forms) {
        if (f.command != command)
            continue;
        size_t at = 0;
        // When a form has no bank, the bank is 0, so the range check on the bank always passes for
        // writes.
        const int bank = f.read ? Arg(request, at++) : 0;
        const int panel = f.panel ? Arg(request, at++) : 0;
        const int index = f.index ? Arg(request, at++) : 0;
        // A missing argument reads as -1 and fails this check. The reply then stays refused.
        if (bank < 0 || bank > 1 || !KeyFits(f.kind, panel, index))
            return true;
        const Key key{f.kind, panel, index};
        if (f.read) {
            const Records& from = bank == 0 ? committed_ : staged_;
            auto it = from.find(key);
            // A valid key with no stored record leaves the reply refused.
            if (it != from.end()) {
                reply.assign(1, kOk);
                reply.insert(reply.end(), it->second.begin(), it->second.end());
            }
        } else {
            // The record bytes are whatever follows the arguments. For command 37 with request
            // {37, p, i, d…}, at is 2 and the breaker record becomes d….
            staged_[key].assign(request.begin() + 1 + long(at), request.end());
            reply.assign(1, kOk);
        }
        return true;
    }
    switch (command) {
    case 42:
        committed_ = staged_;
        ++commits_;
        reply.assign(1, kOk);
        return true;
    case 50:
        // At least four guard bytes must follow the command and match kUnitGuard. Otherwise the
        // reply stays refused and nothing changes.
        if (request.size() < 5 || ArgU32(request, 0) != kUnitGuard)
            return true;
        staged_ = committed_;
        ++restarts_;
        // The reboot event is logged before the startup event, so the startup event ends up with
        // the higher index.
        AddEventLocked(kServiceLog, kRebootId, 0, 0);
        AddEventLocked(kServiceLog, kStartupId, 0, 0);
        SetSilentFor(restartMs_);
        reply.assign(1, kOk);
        return true;
    case 146:
        staged_ = factory_;
        reply.assign(1, kOk);
        return true;
    }
    return false;
}

bool SimQvdf::HandleReadings(int command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
{
    // t is read once, so every value and alarm in a single reply shares the same moment.
    const double t = Seconds();
    // Argument 0 is read for every command. Only the cases that use it as a panel check panelOk.
    const int panel = Arg(request, 0);
    const bool panelOk = panel >= 0 && panel < kPanels;
    Buffer out(4000);
    // An alarm is raised now and then; the latched state holds it until
    // the panel's alarms are cleared.
    auto alarm = [&](int slot, int phase) {
        AlarmState a;
        // Raw changes every half second, and is set when (int(2t) + slot + phase) is a multiple of
        // 8. For slot 5 and phase 0 it is off at t = 1.3 (2 + 5 = 7) and on at t = 1.5 (3 + 5 =
        // 8).
        a.Raw = (int(t * 2) + slot + phase) % 8 == 0;
        a.Filtered = a.Raw;
        if (a.Raw && panelOk && !latched_[size_t(panel)][size_t(slot)]) {
            latched_[size_t(panel)][size_t(slot)] = true;
            // Only the first rise after a clear logs an event, into the log numbered by the panel,
            // with param1 set to slot % 84 and param2 set to 123.
            AddEventLocked(panel, AlarmEventId(slot, phase), uint16_t(slot % kBreakers), 123);
        }
        a.Latched = panelOk && latched_[size_t(panel)][size_t(slot)];
        return a;
    };
    auto branch = [&](int slot) {
        BranchReadings r;
        r.Value0 = float(slot);
        r.LoadPercent = Wave(t, 40, 5, slot);
        r.Watts = Wave(t, 1200, 100, slot);
        r.VoltAmps = Wave(t, 1300, 100, slot);
        r.PowerFactor = Wave(t, 0.92, 0.03, slot);
        for (int i = 0; i < BranchReadings::kAlarmCount; ++i)
            r.Alarms[i] = alarm(slot, i);
        return r;
    };

    reply.assign(1, kRefusedStatus);
    switch (command) {
    // Answers with only the status byte; no readings follow.
    case 132:
        reply.assign(1, kOk);
        return true;
    case 133: {
        if (!panelOk)
            return true;
        PanelReadings r;
        for (int p = 0; p < PanelReadings::kPhases; ++p) {
            r.Vln[p] = Wave(t, 120, 1.5, p + 3 * panel);
            r.Vll[p] = r.Vln[p] * 1.732f;
            r.VCrestFactor[p] = Wave(t, 1.41, 0.01, p);
            r.VThd[p] = Wave(t, 0.02, 0.005, p);
        }
        r.HeadValue = float(t);
        r.HeadFlag = true;
        r.MainFeed = branch(kMainFeedSlot);
        // The first panel flag mirrors the main feed's first raw alarm at the same t.
        r.PanelFlags[0] = r.MainFeed.Alarms[0].Raw;
        for (int i = 0; i < PanelReadings::kAlarmCount; ++i)
            r.PanelAlarms[i] = alarm(kPanelSlot, i);
        PutPanelReadings(out, r);
        break;
    }
    case 134:
    case 145: {
        const int index = Arg(request, 1);
        const int limit = command == 134 ? kBreakers : kSubfeeds;
        if (!panelOk || index < 0 || index >= limit)
            return true;
        if (command == 134)
            PutBreakerReadings(out, branch(index));
        else
            PutSubfeedReadings(out, branch(kBreakers + index));
        break;
    }
    case 136: {
        const int ct = Arg(request, 0);
        if (ct < 0 || ct >= kCts)
            return true;
        CtReadings r;
        r.IRms = Wave(t, 10 + 0.1 * ct, 1, ct);
        r.ICrestFactor = Wave(t, 1.4, 0.02, ct);
        r.IThd = Wave(t, 0.05, 0.01, ct);
        r.Watts = r.IRms * 120.0f;
        r.VoltAmps = r.Watts * 1.08f;
        r.PowerFactor = 0.92f;
        PutCtReadings(out, r);
        break;
    }
    case 142: {
        if (!panelOk)
            return true;
        // Energy grows at a steady rate from the last reset.
        const double hours = (t - energyBase_[size_t(panel)]) / 3600.0;
        const std::array<int, 2>& counts = energyCounts_[size_t(panel)];
        std::vector<float> breakers(static_cast<size_t>(counts[0]));
        std::vector<float> subfeeds(static_cast<size_t>(counts[1]));
        for (size_t k = 0; k < breakers.size(); ++k)
            breakers[k] = float(hours * (1.0 + double(k)));
        for (size_t k = 0; k < subfeeds.size(); ++k)
            subfeeds[k] = float(hours * (10.0 + double(k)));
        PutPanelEnergy(out, float(hours * 200.0), breakers, subfeeds);
        break;
    }
    case 139:
        if (!panelOk)
            return true;
        // Every latch of the panel is cleared, so alarms that are still raw latch again and log a
        // new event on the next readings request.
        latched_[size_t(panel)].assign(kAlarmSlots, false);
        ++alarmClears_[size_t(panel)];
        break;
    case 147:
        if (!panelOk)
            return true;
        energyBase_[size_t(panel)] = t;
        ++energyResets_[size_t(panel)];
        // The reset is recorded in the panel's own log rather than in the service log.
        AddEventLocked(panel, kMeteringResetId, 0, 0);
        break;
    default:
        return false;
    }
    Answer(reply, out);
    return true;
}

bool SimQvdf::HandleEvents(int command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
{
    if (command < 17 || command > 20)
        return false;
    reply.assign(1, kRefusedStatus);
    const int log = Arg(request, 0);
    if (log < 0 || log >= kLogs)
        return true;
    EventLog& l = logs_[size_t(log)];
    Buffer out(64);
    switch (command) {
    case 17:
        out.PutU16(unsigned(l.entries.size()));
        out.PutU16(l.newest);
        break;
    case 18:
        // Eight bytes are needed: the command, the log, then the id, param1 and param2 as 16-bit
        // words.
        if (request.size() < 8)
            return true;
        AddEventLocked(log, ArgU16(request, 1), ArgU16(request, 3), ArgU16(request, 5));
        break;
    case 19: {
        if (request.size() < 4)
            return true;
        const uint16_t index = ArgU16(request, 1);
        // The entries hold consecutive indexes ending at newest.
        const uint16_t back = uint16_t(l.newest - index);
        if (back >= l.entries.size())
            return true;
        const Entry& e = l.entries[l.entries.size() - 1 - back];
        out.PutU16(e.id);
        out.PutU32(e.time);
        out.PutU16(e.param1);
        out.PutU16(e.param2);
        break;
    }
    case 20:
        l.entries.clear();
        // After a clear the log holds exactly one entry, the formatted event at newest + 1.
        AddEventLocked(log, kLogFormattedId, 0, 0);
        break;
    }
    Answer(reply, out);
    return true;
}

bool SimQvdf::HandleUnit(int command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
{
    Buffer out(256);
    switch (command) {
    case 71:
        out.PutU16(kRunStateNormal);
        // The seconds since construction (plus any run-ahead) follow the run state, cut to 32
        // bits.
        out.PutU32(uint32_t(Seconds()));
        break;
    case 79:
        out.PutU8(0);
        break;
    case 80:
        out.PutString(firmwareText_);
        // Schemas before 5 add two zero words, the build and the hardware type after the text.
        if (schema_ < 5) {
            out.PutU16(0);
            out.PutU16(0);
            out.PutU16(firmwareBuild_);
            out.PutU16(hardwareType_);
        }
        break;
    case 148:
        out.PutU16(schema_);
        break;
    case 149:
        out.PutBool(autoZero_);
        break;
    case 150:
        if (request.size() < 2)
            return Refuse(reply);
        // Any nonzero byte turns auto-zero on, and 0 turns it off.
        autoZero_ = request[1] != 0;
        break;
    case 140:
        out.PutU32(ClockLocked());
        break;
    case 141: {
        if (request.size() < 5)
            return Refuse(reply);
        const uint32_t before = ClockLocked();
        clockOffset_ = int64_t(ArgU32(request, 0)) - int64_t(std::time(nullptr));
        // The shift is the unsigned difference between the new clock and the old one, split into a
        // high word and a low word. Moving the clock 70000 s ahead logs 1 and 4464, while a
        // backward move logs the 32-bit wrapped difference.
        const uint32_t shift = ClockLocked() - before;
        AddEventLocked(kServiceLog, kClockSetId, uint16_t(shift >> 16), uint16_t(shift));
        break;
    }
    case 165:
        if (request.size() < 1 + size_t(PortSettings::kWireSize))
            return Refuse(reply);
        // Exactly kWireSize bytes after the command are stored, and any extra bytes are ignored.
        // The bytes are not parsed, so command 166 returns them unchanged.
        portSettings_.assign(request.begin() + 1, request.begin() + 1 + PortSettings::kWireSize);
        break;
    case 166:
        out.PutBytes(portSettings_.data(), int(portSettings_.size()));
        break;
    default:
        return false;
    }
    Answer(reply, out);
    return true;
}
