/*
 * Simulates a KTPZ unit's answers to device commands, keeping all of its state in members that
 * only change under SimUnit's state lock, so test threads and the unit thread can both reach them.
 * Handle checks a request's argument size against ArgumentBytes, then Answer reads the arguments
 * from one buffer and writes the reply body into another. The status byte is written ahead of the
 * body, and the reply is either that buffer whole or the single refused status. The test-facing
 * setters and getters read and change the same fields that Answer serves, so a test can set up the
 * unit, drive it over the link, and inspect the result.
 */
#include "SimKtpz.h"

#include "GuardWord.h"
#include "TpzUser.h"

#include <cmath>
#include <ctime>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The load the simulated unit draws, for the energy counter.
constexpr double kLoadKw = 12.0;
// Bit 2 of an alarm's flags; command 139 clears only this bit and leaves the raw and filtered bits
// as they are.
constexpr uint8_t kLatchedFlag = 0x04;

// Argument bytes after the command byte of each fixed-form command the unit
// answers; -1 marks a command whose form is checked while it is read.
int ArgumentBytes(uint8_t command)
{
    // A size that differs from the listed count refuses the command before Answer runs, so Answer
    // can read its arguments without checking the length again. For example, kAddEvent needs 7
    // bytes: a log byte followed by three 16-bit words.
    switch (command) {
    case TpzUser::kGetEventLogInfo:
        return 1;
    case TpzUser::kAddEvent:
        return 7;
    case TpzUser::kGetEventLogEntry:
        return 3;
    case TpzUser::kClearEventLog:
        return 1;
    case TpzUser::kReadUnitConfig:
        return 1;
    case TpzUser::kWriteUnitConfig:
        // A configuration write has no fixed length; Answer parses it and refuses it unless the
        // parse ends exactly at the end of the input.
        return -1;
    case TpzUser::kCommitConfig:
        return 0;
    case TpzUser::kRestart:
        return 4;
    case TpzUser::kGetRunState:
        return 0;
    case TpzUser::kGetFirmware:
        return 0;
    case TpzUser::kGetReadings:
        return 0;
    case TpzUser::kClearAlarms:
        return 0;
    case TpzUser::kGetClock:
        return 0;
    case TpzUser::kSetClock:
        return 4;
    case TpzUser::kGetEnergy:
        return 0;
    case TpzUser::kResetEnergy:
        return 0;
    case TpzUser::kGetSchemaVersion:
        return 0;
    case TpzUser::kReadCpldRegister:
        return 1;
    case TpzUser::kWriteCpldRegister:
        return 3;
    case TpzUser::kWritePortSettings:
        return PortSettings::kWireSize;
    case TpzUser::kReadPortSettings:
        return 0;
    default:
        // An unknown command gets -2, which Handle turns into the refused status; -1 keeps its
        // separate meaning of a size checked during parsing.
        return -2;
    }
}

// The wire order is frequency and its flag, then three floats per voltage channel, then the
// totals, the tail flag, one byte for each of the three flags of every alarm, and seven floats per
// current channel. Readers must decode the fields in this same order.
void PutReadings(Buffer& out, const TpzReadings& r, const uint8_t* alarms)
{
    out.PutFloat(float(r.Frequency));
    out.PutBool(r.FrequencyFlag);
    for (int c = 0; c < TpzReadings::kVoltageChannels; ++c) {
        out.PutFloat(float(r.Vln[c]));
        out.PutFloat(float(r.Vll[c]));
        out.PutFloat(float(r.VThd[c]));
    }
    for (float total : r.Totals)
        out.PutFloat(total);
    out.PutBool(r.TailFlag);
    // Each alarm gives three bytes, bit 0 first. Flags of 0x05 go out as 1, 0, 1.
    for (int k = 0; k < TpzReadings::kAlarmCount; ++k)
        for (int bit = 0; bit < 3; ++bit)
            out.PutU8((alarms[k] >> bit) & 1);
    for (const TpzCurrentReadings& c : r.Currents) {
        out.PutFloat(float(c.Rms));
        out.PutFloat(float(c.CrestFactor));
        out.PutFloat(float(c.KFactor));
        out.PutFloat(float(c.Thd));
        out.PutFloat(float(c.Watts));
        out.PutFloat(float(c.VoltAmps));
        out.PutFloat(float(c.PowerFactor));
    }
}

// The values travel as 32-bit floats; the record holds them widened.
double Wire(double v) { return double(float(v)); }

} // namespace

// The energy clock starts at construction, so the first energy read accrues load from that moment.
SimKtpz::SimKtpz() : energyAccrued_(SteadyClock::now()), epoGuard_(TpzUser::kEpoGuard)
{
    // Default port settings that a test can replace with SetPortSettings or that command 165 can
    // overwrite.
    ports_.address = 2;
    ports_.ports[0] = {1, 115200, 0, 0};
    ports_.ports[1] = {5, 7812, 0, 0};
}

SimKtpz::~SimKtpz() { Stop(); }

void SimKtpz::SetSchemaVersion(uint16_t version)
{
    std::lock_guard<std::mutex> guard(StateLock());
    schema_ = version;
}

void SimKtpz::SetFirmwareVersion(const std::string& version)
{
    std::lock_guard<std::mutex> guard(StateLock());
    firmwareVersion_ = version;
}

void SimKtpz::SetFirmwareInfo(const std::string& name, uint16_t build, uint16_t hardwareType, uint16_t word1,
                              uint16_t word2)
{
    std::lock_guard<std::mutex> guard(StateLock());
    firmwareName_ = name;
    build_ = build;
    hardwareType_ = hardwareType;
    firmwareWord1_ = word1;
    firmwareWord2_ = word2;
}

void SimKtpz::SetRunState(uint16_t state, uint32_t value)
{
    std::lock_guard<std::mutex> guard(StateLock());
    runState_ = state;
    runValue_ = value;
}

void SimKtpz::SetConfig(const TpzUnitConfig& config)
{
    std::lock_guard<std::mutex> guard(StateLock());
    // Both copies get the same value, so a later read of bank 0 or bank 1 returns this
    // configuration until command 33 changes the staged one.
    committed_ = config;
    staged_ = config;
}

TpzUnitConfig SimKtpz::Committed() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return committed_;
}

TpzUnitConfig SimKtpz::Staged() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return staged_;
}

std::vector<uint8_t> SimKtpz::LastConfigWrite() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return lastConfigWrite_;
}

int SimKtpz::CommitCount() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return commits_;
}

int SimKtpz::RestartCount() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return restarts_;
}

void SimKtpz::SetRestartSilenceMs(int ms)
{
    std::lock_guard<std::mutex> guard(StateLock());
    restartSilenceMs_ = ms;
}

void SimKtpz::SetPortSettings(const PortSettings& settings)
{
    std::lock_guard<std::mutex> guard(StateLock());
    ports_ = settings;
}

PortSettings SimKtpz::GetPortSettings() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return ports_;
}

TpzReadings SimKtpz::ReadingsFor(uint32_t sample)
{
    // step cycles through 0..9, so the readings repeat with a period tied to the sample number.
    // For sample 13, step is 3, the frequency is 60.06 (13 % 7 = 6), the flag is off (13 % 5 = 3),
    // and Vln[0] is 120.15.
    const double step = double(sample % 10);
    TpzReadings r;
    r.Frequency = Wire(60.0 + 0.01 * double(sample % 7));
    r.FrequencyFlag = sample % 5 == 4;
    for (int c = 0; c < TpzReadings::kVoltageChannels; ++c) {
        r.Vln[c] = Wire(120.0 + 0.25 * c + 0.05 * step);
        r.Vll[c] = Wire((120.0 + 0.25 * c + 0.05 * step) * std::sqrt(3.0));
        r.VThd[c] = Wire(0.01 + 0.001 * c);
    }
    for (int j = 0; j < TpzReadings::kCurrentChannels; ++j) {
        TpzCurrentReadings& i = r.Currents[j];
        // The first three current channels carry the load, for example 30.3 A on channel 0 at
        // sample 13. Later channels get a small fixed current of 1.0 + 0.5·j, which is 2.5 A for j
        // = 3.
        const double rms = j < 3 ? 30.0 + j + 0.1 * step : 1.0 + 0.5 * j;
        i.Rms = Wire(rms);
        i.Thd = Wire(0.02 + 0.005 * j);
        i.CrestFactor = Wire(1.41);
        i.KFactor = Wire(1.0 + 0.01 * j);
        // Watts equal rms·120·0.9, so at 30.3 A channel 0 reports 3272.4 W and 3636 VA.
        i.Watts = Wire(rms * 120.0 * 0.9);
        i.VoltAmps = Wire(rms * 120.0);
        i.PowerFactor = Wire(0.9);
    }
    // The totals are stored as floats directly, so they need no Wire rounding to match what the
    // wire carries.
    r.Totals[TpzReadings::kLoadCurrent] = float(31.0 + 0.1 * step);
    r.Totals[TpzReadings::kLoadPercent] = float(50.0 + step);
    r.Totals[TpzReadings::kTotalWatts] = float(kLoadKw * 1000.0);
    r.Totals[TpzReadings::kTotalVoltAmps] = float(kLoadKw * 1000.0 / 0.9);
    r.Totals[TpzReadings::kTotalPowerFactor] = 0.9f;
    return r;
}

uint32_t SimKtpz::ReadingsServed() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return samples_;
}

void SimKtpz::SetAlarmFlags(int alarm, uint8_t bits)
{
    std::lock_guard<std::mutex> guard(StateLock());
    // Out-of-range alarm numbers are ignored, and only the low three bits are kept.
    if (alarm >= 0 && alarm < TpzReadings::kAlarmCount)
        alarms_[alarm] = bits & 0x07;
}

uint8_t SimKtpz::AlarmFlags(int alarm) const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return alarm >= 0 && alarm < TpzReadings::kAlarmCount ? alarms_[alarm] : 0;
}

int SimKtpz::AlarmClearCount() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return alarmClears_;
}

void SimKtpz::SetEnergy(float kwh)
{
    std::lock_guard<std::mutex> guard(StateLock());
    energy_ = kwh;
    // Moving the accrual point to now means the time before the set adds nothing to the new value.
    energyAccrued_ = SteadyClock::now();
}

float SimKtpz::Energy() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return energy_;
}

int SimKtpz::EnergyResetCount() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return energyResets_;
}

void SimKtpz::AccrueEnergyLocked()
{
    const auto now = SteadyClock::now();
    // Adds kLoadKw times the hours elapsed since the last accrual, then restarts that interval.
    // Thirty minutes at 12 kW adds 6 kWh.
    const double hours = std::chrono::duration<double>(now - energyAccrued_).count() / 3600.0;
    energy_ = float(double(energy_) + kLoadKw * hours);
    energyAccrued_ = now;
}

void SimKtpz::SetUnitClock(uint32_t seconds)
{
    std::lock_guard<std::mutex> guard(StateLock());
    // Only the offset is stored, so the unit clock keeps running with host time. Setting 1000 at
    // host time T gives an offset of 1000 − T, and a read 5 s later returns 1005.
    clockOffset_ = int64_t(seconds) - int64_t(std::time(nullptr));
}

uint32_t SimKtpz::UnitClock() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return UnitClockLocked();
}

uint32_t SimKtpz::UnitClockLocked() const { return uint32_t(int64_t(std::time(nullptr)) + clockOffset_); }

void SimKtpz::AddEvent(uint16_t id, uint16_t param1, uint16_t param2, uint32_t time)
{
    std::lock_guard<std::mutex> guard(StateLock());
    // A time of 0 stamps the event with the unit clock at the moment it is added.
    AddEventLocked(id, param1, param2, time ? time : UnitClockLocked());
}

void SimKtpz::AddEventLocked(uint16_t id, uint16_t param1, uint16_t param2, uint32_t time)
{
    // The index rises before the push, so the newest entry always carries newest_. It wraps from
    // 65535 to 0 through the uint16_t cast.
    newest_ = uint16_t(newest_ + 1);
    events_.push_back(LoggedEvent{newest_, id, time, param1, param2});
    // Past kEventLogCapacity the oldest entry is dropped, which keeps the deque holding
    // consecutive indexes that end at newest_.
    if (events_.size() > size_t(kEventLogCapacity))
        events_.pop_front();
}

void SimKtpz::SetNewestIndex(uint16_t newest)
{
    std::lock_guard<std::mutex> guard(StateLock());
    // The log is emptied so that no entry carries an index that breaks the consecutive run ending
    // at the new newest_.
    events_.clear();
    newest_ = newest;
}

uint16_t SimKtpz::NewestIndex() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return newest_;
}

int SimKtpz::EventCount() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return int(events_.size());
}

int SimKtpz::EventLogClearCount() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return eventClears_;
}

void SimKtpz::SetCpldInputs(uint16_t word)
{
    std::lock_guard<std::mutex> guard(StateLock());
    cpldInputs_ = word;
}

uint16_t SimKtpz::CpldOutputs() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return cpldOutputs_;
}

int SimKtpz::CpldOutputWrites() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return cpldWrites_;
}

void SimKtpz::SetEpoGuard(uint16_t guard)
{
    std::lock_guard<std::mutex> lock(StateLock());
    epoGuard_ = guard;
}

int SimKtpz::EpoCount() const
{
    std::lock_guard<std::mutex> guard(StateLock());
    return epoCount_;
}

bool SimKtpz::Handle(uint8_t type, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
{
    // The TPZ family speaks only device commands (message type 2).
    if (type != 2 || request.empty())
        return false;
    // The command byte is left out, so in holds only the arguments that ArgumentBytes counts.
    Buffer in(request.data() + 1, int(request.size() - 1));
    Buffer out(TpzUser::kBufferSize);
    // The status goes first, so an answered reply is the status byte followed by the body Answer
    // wrote.
    out.PutU8(TpzUser::kStatusOk);
    bool ok;
    {
        std::lock_guard<std::mutex> guard(StateLock());
        const int expected = ArgumentBytes(request[0]);
        // ArgumentBytes is checked before Answer runs, and the whole check happens inside the
        // lock, so no setter can change state partway through an answer.
        ok = expected != -2 && (expected < 0 || in.Readable() == expected) && Answer(request[0], in, out);
    }
    // If Answer wrote past the buffer (the buffer is no longer IsOk), the reply is refused rather
    // than sent truncated.
    if (ok && out.IsOk())
        reply.assign(out.ReadAt(0), out.ReadAt(0) + out.Readable());
    else
        reply.assign(1, kRefusedStatus);
    // A refused command still returns true, so it is answered. Only a wrong message type or an
    // empty request returns false.
    return true;
}

// Called under the state lock with the arguments' size already checked.
bool SimKtpz::Answer(uint8_t command, Buffer& in, Buffer& out)
{
    switch (command) {
    case TpzUser::kGetRunState:
        out.PutU16(runState_);
        out.PutU32(runValue_);
        return true;
    case TpzUser::kGetSchemaVersion:
        out.PutU16(schema_);
        return true;
    case TpzUser::kGetFirmware:
        // Schema 5 or later sends only the version text. Older schemas send the name followed by
        // the two words, the build and the hardware type.
        if (schema_ >= 5) {
            out.PutString(firmwareVersion_);
        } else {
            out.PutString(firmwareName_);
            out.PutU16(firmwareWord1_);
            out.PutU16(firmwareWord2_);
            out.PutU16(build_);
            out.PutU16(hardwareType_);
        }
        return true;
    case TpzUser::kReadPortSettings:
        return ports_.Put(out);
    case TpzUser::kWritePortSettings:
        // Parses the new settings straight into ports_, so the next command 166 returns what was
        // written.
        return ports_.Get(in);
    case TpzUser::kReadUnitConfig: {
        const uint8_t bank = in.GetU8();
        if (bank > 1)
            return false;
        // Bank 0 reads the committed copy and bank 1 the staged copy; any higher bank is refused.
        return PutTpzUnitConfig(out, bank == 0 ? committed_ : staged_);
    }
    case TpzUser::kWriteUnitConfig: {
        // The raw bytes are copied before parsing because GetTpzUnitConfig consumes in.
        std::vector<uint8_t> bytes(in.ReadAt(0), in.ReadAt(0) + in.Readable());
        TpzUnitConfig written;
        if (!GetTpzUnitConfig(in, written) || !in.AtEnd())
            return false;
        // The written record replaces the staged copy, except that LocalValue keeps its staged
        // value.
        written.LocalValue = staged_.LocalValue;
        staged_ = written;
        lastConfigWrite_ = std::move(bytes);
        return true;
    }
    case TpzUser::kCommitConfig:
        committed_ = staged_;
        ++commits_;
        return true;
    case TpzUser::kRestart:
        // The guard word must match. Otherwise no restart is counted and the staged copy is not
        // reset.
        if (in.GetU32() != kUnitGuard)
            return false;
        ++restarts_;
        // Uncommitted staged changes are dropped, so after a restart a read of either bank returns
        // the committed configuration.
        staged_ = committed_;
        // This reply still goes out; the unit is quiet while it starts again.
        SetSilentFor(restartSilenceMs_);
        return true;
    case TpzUser::kGetReadings: {
        // The n-th readings request, counting from 0, gets ReadingsFor(n), because samples_ is
        // only incremented after the readings are written.
        PutReadings(out, ReadingsFor(samples_), alarms_);
        ++samples_;
        return true;
    }
    case TpzUser::kGetEnergy:
        // Energy is brought up to date only when it is read, so between reads energy_ holds the
        // value from the last accrual.
        AccrueEnergyLocked();
        out.PutFloat(energy_);
        return true;
    case TpzUser::kResetEnergy:
        energy_ = 0.0f;
        // The accrual point restarts, so the reset counter rises from 0 starting now.
        energyAccrued_ = SteadyClock::now();
        ++energyResets_;
        return true;
    case TpzUser::kGetClock:
        out.PutU32(UnitClockLocked());
        return true;
    case TpzUser::kSetClock:
        clockOffset_ = int64_t(in.GetU32()) - int64_t(std::time(nullptr));
        return true;
    case TpzUser::kClearAlarms:
        for (uint8_t& flags : alarms_)
            flags = uint8_t(flags & ~kLatchedFlag);
        ++alarmClears_;
        return true;
    case TpzUser::kGetEventLogInfo:
        // Only event log 0 exists; any other log number is refused.
        if (in.GetU8() != 0)
            return false;
        out.PutU16(unsigned(events_.size()));
        out.PutU16(newest_);
        return true;
    case TpzUser::kAddEvent: {
        if (in.GetU8() != 0)
            return false;
        const uint16_t id = in.GetU16(), param1 = in.GetU16(), param2 = in.GetU16();
        AddEventLocked(id, param1, param2, UnitClockLocked());
        return true;
    }
    case TpzUser::kGetEventLogEntry: {
        if (in.GetU8() != 0)
            return false;
        // Turns the requested index into a distance back from the newest entry, in wrapping 16-bit
        // arithmetic. With newest 1 and index 65535, back is 2, which selects entries[size − 3].
        // Indexes older than the log, or newer than newest, give a back value at least the size
        // and are refused.
        const uint16_t back = uint16_t(newest_ - in.GetU16());
        if (back >= events_.size())
            return false;
        const LoggedEvent& e = events_[events_.size() - 1 - back];
        out.PutU16(e.id);
        out.PutU32(e.time);
        out.PutU16(e.param1);
        out.PutU16(e.param2);
        return true;
    }
    case TpzUser::kClearEventLog:
        if (in.GetU8() != 0)
            return false;
        events_.clear();
        ++eventClears_;
        return true;
    case TpzUser::kReadCpldRegister:
        if (in.GetU8() != 0)
            return false;
        out.PutU16(cpldInputs_);
        return true;
    case TpzUser::kWriteCpldRegister: {
        const uint8_t reg = in.GetU8();
        const uint16_t value = in.GetU16();
        // Register 0 holds the output word. Register 1 counts an EPO only when the value equals
        // epoGuard_, and every other case is refused.
        if (reg == 0) {
            cpldOutputs_ = value;
            ++cpldWrites_;
            return true;
        }
        if (reg == 1 && value == epoGuard_) {
            ++epoCount_;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
