#pragma once

#include "Buffer.h"
#include "PortSettings.h"
#include "SimUnit.h"
#include "TpzReadings.h"
#include "TpzUnitConfig.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// A simulated KTPZ unit on a pseudo-terminal. It answers every command the
// two TPZ tools send:
//   71 run state, 148 schema version, 80 firmware (a version text for schema
//   5 or later, else name, two words, build and hardware type), 165/166 port
//   settings, 32 configuration read by bank (0 the committed copy, 1 the
//   staged copy), 33 write into the staged copy, 42 commit (staged becomes
//   committed), 50 restart (guarded; afterwards silent for a settable time),
//   132 readings that change with every request, 142/147 energy and its
//   reset, 140/141 clock, 139 alarms clear, 17/18/19/20 event log (newest
//   index rising and wrapping at 65536), 162/163 CPLD registers (0: input
//   word to read, output word written; 1: the EPO guard only).
// Any other command is refused with SimUnit::kRefusedStatus.
//
// Typical use:
//   SimKtpz unit;
//   unit.SetSchemaVersion(4);
//   unit.SetFirmwareInfo("KTPZ-MAIN", 35, 7);
//   ASSERT_TRUE(unit.Start());
//   unit.ExportAs(5);                       // PDU_COM5 -> the pty
//   GzpLink link; link.Open(5, 115200);
//   unit.InjectFaults(32, {.refuse = 3});   // SimUnit fault injection
class SimKtpz : public SimUnit {
public:
    static constexpr int kEventLogCapacity = 512;
    static constexpr int kRestartSilenceMs = 300;

    SimKtpz();
    ~SimKtpz() override;

    // Identity. Defaults: schema 5, version text "KTPZ V05.001 B35", firmware
    // name "KTPZ", build 35, hardware type 3, run state 1.
    void SetSchemaVersion(uint16_t version);
    void SetFirmwareVersion(const std::string& version);
    void SetFirmwareInfo(const std::string& name, uint16_t build, uint16_t hardwareType, uint16_t word1 = 0,
                         uint16_t word2 = 0);
    void SetRunState(uint16_t state, uint32_t value);

    // Configuration. SetConfig sets both copies.
    void SetConfig(const TpzUnitConfig& config);
    TpzUnitConfig Committed() const;
    TpzUnitConfig Staged() const;
    // Bytes of the last command 33 request after the command byte.
    std::vector<uint8_t> LastConfigWrite() const;
    int CommitCount() const;
    int RestartCount() const;
    // How long the unit stays silent after a restart (default kRestartSilenceMs).
    void SetRestartSilenceMs(int ms);
    void SetPortSettings(const PortSettings& settings);
    PortSettings GetPortSettings() const;

    // Readings: the n-th readings request (from 0) is answered with
    // ReadingsFor(n) and the alarm flags set here.
    static TpzReadings ReadingsFor(uint32_t sample);
    uint32_t ReadingsServed() const;
    // bits 0, 1, 2: the alarm's three flags in wire order (raw, filtered, latched).
    void SetAlarmFlags(int alarm, uint8_t bits);
    uint8_t AlarmFlags(int alarm) const;
    // Command 139 clears the latched flag (bit 2) of every alarm.
    int AlarmClearCount() const;

    void SetEnergy(float kwh);
    float Energy() const;
    int EnergyResetCount() const;

    // Clock: seconds since 1970 UTC as the unit counts them; it runs on.
    void SetUnitClock(uint32_t seconds);
    uint32_t UnitClock() const;

    // Event log 0. AddEvent logs at newest + 1 (wrapping at 65536); the log
    // keeps the latest kEventLogCapacity entries.
    void AddEvent(uint16_t id, uint16_t param1, uint16_t param2, uint32_t time = 0);
    // Empties the log and makes newest the current newest index.
    void SetNewestIndex(uint16_t newest);
    uint16_t NewestIndex() const;
    int EventCount() const;
    int EventLogClearCount() const;

    // CPLD register 0: the input word read by 162, the output word written by 163.
    void SetCpldInputs(uint16_t word);
    uint16_t CpldOutputs() const;
    int CpldOutputWrites() const;
    // Register 1 accepts only this value (default TpzUser::kEpoGuard).
    void SetEpoGuard(uint16_t guard);
    int EpoCount() const;

protected:
    bool Handle(uint8_t type, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) override;

private:
    struct LoggedEvent {
        uint16_t index;
        uint16_t id;
        uint32_t time;
        uint16_t param1;
        uint16_t param2;
    };

    bool Answer(uint8_t command, Buffer& in, Buffer& out);
    void AddEventLocked(uint16_t id, uint16_t param1, uint16_t param2, uint32_t time);
    uint32_t UnitClockLocked() const;
    void AccrueEnergyLocked();

    uint16_t schema_ = 5;
    std::string firmwareVersion_ = "KTPZ V05.001 B35";
    std::string firmwareName_ = "KTPZ";
    uint16_t firmwareWord1_ = 0;
    uint16_t firmwareWord2_ = 0;
    uint16_t build_ = 35;
    uint16_t hardwareType_ = 3;
    uint16_t runState_ = 1;
    uint32_t runValue_ = 0;

    TpzUnitConfig committed_;
    TpzUnitConfig staged_;
    std::vector<uint8_t> lastConfigWrite_;
    int commits_ = 0;
    int restarts_ = 0;
    int restartSilenceMs_ = kRestartSilenceMs;
    PortSettings ports_;

    uint32_t samples_ = 0;
    uint8_t alarms_[TpzReadings::kAlarmCount] = {};
    int alarmClears_ = 0;
    float energy_ = 0.0f;
    std::chrono::steady_clock::time_point energyAccrued_;
    int energyResets_ = 0;

    int64_t clockOffset_ = 0; // unit clock minus the host clock, seconds

    std::deque<LoggedEvent> events_;
    uint16_t newest_ = 0;
    int eventClears_ = 0;

    uint16_t cpldInputs_ = 0;
    uint16_t cpldOutputs_ = 0;
    int cpldWrites_ = 0;
    uint16_t epoGuard_;
    int epoCount_ = 0;
};
