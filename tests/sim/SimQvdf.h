#pragma once

#include "SimUnit.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct QvdfConfig;

// A simulated QVDF unit. It keeps its configuration as opaque record bytes
// in two copies: writes change the staged copy, commit (42) makes it the
// committed one, and a restart (50) drops what was not committed. Reads of
// bank 0 answer from the committed copy, bank 1 from the staged one.
// Readings change with time; the three event logs keep their newest index
// as a 16-bit number that wraps, and the unit writes its own entries for
// newly latched alarms, metering resets, clock sets and restarts. Commands
// it does not know are refused.
class SimQvdf : public SimUnit {
public:
    enum RecordKind { kUnit, kPanel, kBreaker, kSubfeed, kCt };
    static constexpr int kLogs = 3;
    static constexpr int kLogCapacity = 64;
    static constexpr uint16_t kLogFormattedId = 1000;

    SimQvdf();
    ~SimQvdf() override;

    // Configuration records, as their bytes travel. SetRecord changes both
    // copies and the copy that command 146 restores.
    void SetRecord(RecordKind kind, int panel, int index, std::vector<uint8_t> bytes);
    // Empty when the copy holds no such record.
    std::vector<uint8_t> CommittedRecord(RecordKind kind, int panel, int index) const;
    std::vector<uint8_t> StagedRecord(RecordKind kind, int panel, int index) const;
    // Every record of config (84 breakers and 16 subfeeds per panel), and the
    // counts that the energy reply sends (SimQvdfConfig.cpp).
    void LoadConfig(const QvdfConfig& config);
    // The committed or staged copy as a configuration; false when a record
    // in use is missing or does not read back.
    bool CommittedConfig(QvdfConfig& config) const;
    bool StagedConfig(QvdfConfig& config) const;

    void SetSchemaVersion(uint16_t schema);
    // The identification of command 80: a text for schema 5 and later, the
    // older form with build and hardware type below that.
    void SetFirmwareVersion(const std::string& text);
    void SetFirmwareInfo(const std::string& name, uint16_t build, uint16_t hardwareType);
    // How long a restart keeps the unit silent.
    void SetRestartMs(int ms);
    // Breaker and subfeed counts of the energy reply of a panel.
    void SetEnergyCounts(int panel, int breakers, int subfeeds);
    // The next reply to command is exactly these bytes (status included);
    // each reply is used once, in order.
    void QueueReply(int command, std::vector<uint8_t> reply);

    void AddEvent(int log, uint16_t id, uint16_t param1, uint16_t param2);
    // Empties the log and makes index the newest (the next entry gets index + 1).
    void SetNewestIndex(int log, uint16_t index);
    // The indexes of the entries the log holds, newest first.
    std::vector<uint16_t> EventIndexes(int log) const;

    int Commits() const;
    int Restarts() const;
    bool AutoZero() const;
    uint32_t ClockSeconds() const;
    // The readings' time moves on by ms at once, as if the unit had run
    // that much longer: a test sees readings change without waiting.
    void RunFor(std::chrono::milliseconds ms) { ranAheadMs_ += ms.count(); }
    // Energy resets and alarm clears per panel.
    int EnergyResets(int panel) const;
    int AlarmClears(int panel) const;
    std::vector<uint8_t> PortSettingsBytes() const;

protected:
    bool Handle(uint8_t type, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) override;

private:
    using Key = std::tuple<int, int, int>; // kind, panel, index
    using Records = std::map<Key, std::vector<uint8_t>>;
    struct Entry {
        uint16_t index;
        uint16_t id;
        uint32_t time;
        uint16_t param1;
        uint16_t param2;
    };
    struct EventLog {
        uint16_t newest = 0;
        std::deque<Entry> entries; // oldest first
    };

    bool HandleConfig(int command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply);
    bool HandleReadings(int command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply);
    bool HandleEvents(int command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply);
    bool HandleUnit(int command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply);
    void AddEventLocked(int log, uint16_t id, uint16_t param1, uint16_t param2);
    uint32_t ClockLocked() const;
    double Seconds() const;
    static bool KeyFits(RecordKind kind, int panel, int index);
    std::vector<uint8_t> RecordOf(const Records& records, RecordKind kind, int panel, int index) const;
    bool ConfigOf(const Records& records, QvdfConfig& config) const;

    Records committed_, staged_, factory_;
    uint16_t schema_ = 5;
    std::string firmwareText_ = "QVDF V05.001 SIM";
    uint16_t firmwareBuild_ = 4021;
    uint16_t hardwareType_ = 3;
    int restartMs_ = 300;
    std::array<std::array<int, 2>, 2> energyCounts_{};
    std::map<int, std::deque<std::vector<uint8_t>>> queued_;
    std::array<EventLog, kLogs> logs_;
    bool autoZero_ = false;
    int64_t clockOffset_ = 0; // unit seconds minus the host's
    std::array<double, 2> energyBase_{};
    std::array<int, 2> energyResets_{};
    std::array<int, 2> alarmClears_{};
    std::array<std::vector<bool>, 2> latched_;
    int commits_ = 0;
    int restarts_ = 0;
    std::vector<uint8_t> portSettings_;
    std::chrono::steady_clock::time_point started_;
    std::atomic<int64_t> ranAheadMs_{0};
};
