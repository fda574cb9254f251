#pragma once

#include <array>
#include <cstdio>

#include "ConfigFileResult.h"
#include "CtConfig.h"
#include "LinkFailure.h"
#include "PanelBlockV3.h"
#include "QvdfLimits.h"
#include "UnitConfigV3.h"

class Buffer;
class QvdUser;
class TransferProgress;
struct QvdfConfig;

// Configuration of a schema-3 unit: 42 breakers and 8 subfeeds per panel.
struct QvdfConfigV3 {
    UnitConfigV3 Unit;
    std::array<PanelBlockV3, 2> Panels;
    std::array<CtConfig, kCtCount> Cts{};

    // Schema-3 file: byte count, schema word 3, unit record, per panel the
    // panel record, 42 breaker and 8 subfeed records, then 118 CT records.
    // A failed Load leaves this object unchanged.
    bool Save(int fd, ConfigFileResult* result = nullptr) const;
    bool Load(int fd, ConfigFileResult* result = nullptr);
    bool SaveToBuffer(Buffer& payload, ConfigFileResult* result = nullptr) const;
    bool LoadFromBuffer(Buffer& payload, ConfigFileResult* result = nullptr);

    // Through a unit access object of schema 3. progress may be null.
    // why (may be null) tells the failure: the reason of the record whose
    // every try failed, or why the transfer stopped before a request.
    bool ReadFromUnit(QvdUser& user, int bank, int retries, TransferProgress* progress, LinkFailure* why = nullptr);
    bool WriteToUnit(QvdUser& user, int retries, TransferProgress* progress, LinkFailure* why = nullptr) const;

    void Dump(FILE* f) const;
};

// Fills target from a schema-3 configuration. False, with target untouched,
// when a count of the source exceeds its record arrays.
bool ConvertConfigV3(const QvdfConfigV3& source, QvdfConfig& target);
