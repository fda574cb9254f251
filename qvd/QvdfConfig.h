#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ConfigFileOutcome.h"
#include "ConfigFileResult.h"
#include "CtConfig.h"
#include "DumpLabels.h"
#include "LinkFailure.h"
#include "PanelBlock.h"
#include "QvdfLimits.h"
#include "UnitConfig.h"

class Buffer;
class QvdUser;
class TransferProgress;

// The whole configuration of one QVDF unit (schemas 4 and 5): unit record,
// panels A (0) and B (1), and the unit's CT table.
struct QvdfConfig {
    // Result bits of Validate.
    static constexpr int kCorrected = 1;
    static constexpr int kMinorFinding = 2;
    static constexpr int kSeriousFinding = 4;

    UnitConfig Unit;
    std::array<PanelBlock, 2> Panels;
    std::array<CtConfig, kCtCount> Cts{};

    // Configuration file ".qvd.cfg": a 32-bit byte count and the payload
    // (schema word, unit record, per panel the panel record, K breaker and
    // 16 subfeed records, then 118 CT records; K = 84 for a large panel A,
    // else 42). The descriptor is opened and closed by the caller. A failed
    // Load leaves this object unchanged; result (may be null) says why.
    bool Save(int fd, ConfigFileResult* result = nullptr) const;
    bool Load(int fd, ConfigFileResult* result = nullptr);
    // The payload alone, as Save and Load use it.
    bool SaveToBuffer(Buffer& payload, ConfigFileResult* result = nullptr) const;
    bool LoadFromBuffer(Buffer& payload, ConfigFileResult* result = nullptr);
    // Whole-file forms by path. SaveFile writes a temporary file beside the
    // target and renames it into place only once it is complete and synced,
    // so a failed save leaves the previous file as it was. The outcome
    // keeps the errno of a failed open, read or write.
    ConfigFileOutcome SaveFile(const std::string& path) const;
    ConfigFileOutcome LoadFile(const std::string& path);
    // Panel A has more than 42 positions: the file holds 84 breaker records
    // per panel (schema 5), else 42 (schema 4).
    bool IsLargePanel() const;

    // Record-by-record transfer through the record commands of the unit
    // (QvdfConfigTransfer.cpp). progress may be null.
    // why (may be null) tells the failure: the reason of the record whose
    // every try failed, or why the transfer stopped before a request.
    bool ReadFromUnit(QvdUser& user, int bank, int retries, TransferProgress* progress, LinkFailure* why = nullptr);
    bool WriteToUnit(QvdUser& user, int retries, TransferProgress* progress, LinkFailure* why = nullptr) const;

    // Checks the configuration; with autoCorrect mends the minor findings.
    // Returns kCorrected | kMinorFinding | kSeriousFinding bits; each list
    // (may be null) receives its "\r\n"-ended messages, or "None.\r\n".
    int Validate(bool autoCorrect, std::string* minor, std::string* serious);
    // Compares the signal path of CT 59 x panel + index with expected.
    void CheckCtPath(int panel, int index, uint16_t expected, bool autoCorrect, int& flags, std::string& minor);

    void Dump(FILE* f, DumpLabels labels = DumpLabels::Monitor) const;
    void SetDefaults();

    std::string CtDisplayName(unsigned ct) const;
    int CountCtUses(unsigned ct) const;
};

// Asks the unit for its schema up to tries times (100 ms apart after a
// failure); true when it reports 5. expected is always 5.
// Defined with the transfer in QvdfConfigTransfer.cpp.
bool PollSchemaVersion(QvdUser& user, uint16_t& reported, uint16_t& expected, int tries);
