#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "DumpLabels.h"
#include "MainsConfig.h"

class Buffer;

// Panel record with its mains settings. Byte form: 81 + L1 + L2 + L3 + Lm.
// Reset with its block (PanelBlock::Reset), which leaves Mains alone.
struct PanelConfig {
    std::string PanelName;
    std::string Password1;
    std::string Password2;
    bool Installed = false;
    uint16_t Layout = 0;    // 0: position = slot; else odd slots, then even
    uint16_t PanelSize = 0; // 42, or 84 for a large panel
    uint16_t RatedBy = 0;
    uint16_t KvaRating = 0;
    uint16_t MainBoardType = 0;  // MainBoardTypeNames
    uint16_t Connector1Type = 0; // ConnectorTypeNames
    uint16_t Connector2Type = 0;
    uint16_t LargePanelCtConnections = 0;
    uint16_t LargePanelType = 0;
    uint16_t Reserved4 = 0;
    uint16_t Reserved5 = 0;
    uint16_t BreakerCnt = 0; // 0..84 in a sound record
    uint16_t SubfeedCnt = 0; // 0..16 in a sound record
    MainsConfig Mains;

    // The panel lines, ending with the main feed line. Passwords are masked.
    void Dump(FILE* f, DumpLabels labels = DumpLabels::Monitor) const;
};

bool PutPanelConfig(Buffer& buffer, const PanelConfig& record);
bool GetPanelConfig(Buffer& buffer, PanelConfig& record);
