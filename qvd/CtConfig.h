#pragma once

#include <cstdint>
#include <cstdio>

class Buffer;

// One current transformer of the unit's CT table. Byte form: 14 bytes, the
// same in schema 3 and schemas 4/5.
struct CtConfig {
    uint16_t Primary = 0;
    uint16_t Secondary = 0;
    uint16_t VoltageIndex = 0; // 0..2 panel A X/Y/Z, 3..5 panel B, 7 none
    uint16_t SignalPath = 0;   // measuring input; 15 = unset
    uint16_t Flag = 0;
    float Amps = 0.0f;

    void Clear();
    // Sets everything but the ratio.
    void Init(uint16_t voltageIndex, uint16_t signalPath, float amps, uint16_t flag);
    // One line without a prefix; the schema-3 dump uses the same line.
    void Dump(FILE* f) const;
    void DumpV3(FILE* f) const { Dump(f); }
};

bool PutCtConfig(Buffer& buffer, const CtConfig& record);
bool GetCtConfig(Buffer& buffer, CtConfig& record);
bool PutCtConfigV3(Buffer& buffer, const CtConfig& record);
bool GetCtConfigV3(Buffer& buffer, CtConfig& record);
