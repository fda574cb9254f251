#pragma once

#include <cstdint>
#include <string>

namespace qvd_monitor {

// What QvdMonitor knows of the attached unit for the whole run: written by
// the start-up road, read by the About box.
struct TargetInfo {
    uint16_t schemaVersion = 0; // 0 until command 148 was answered
    uint16_t requiredSchema = 0;
    bool connected = false; // the identification was read and accepted; never cleared
    std::string firmwareName;
    uint16_t firmwareWord1 = 0;
    uint16_t firmwareWord2 = 0;
    uint16_t firmwareBuild = 0; // units below schema 5
    uint16_t hardwareType = 0;
    std::string firmwareVersion; // units of schema 5 or later

    // The program's one instance.
    static TargetInfo& Current();
    // Current() back to a unit not yet seen, as at the program's start.
    static void Reset();
};

} // namespace qvd_monitor
