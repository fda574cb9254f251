#pragma once

#include <cstdint>
#include <string>

namespace tpz_common {

// What a KTPZ program knows of the attached unit for the whole run: written
// by the attach steps, read by the About box. Each program has its own.
struct TargetInfo {
    uint16_t schemaVersion = 1;
    bool connected = false; // set by the first answered ping (or demo mode); never cleared
    std::string firmwareName;
    uint16_t firmwareWord1 = 0;
    uint16_t firmwareWord2 = 0;
    uint16_t firmwareBuild = 0; // known only for units below schema 5
    uint16_t hardwareType = 0;
    std::string firmwareVersion; // units of schema 5 or later

    // The program's one instance.
    static TargetInfo& Current();
    // Back to the values of a fresh start, as before any unit was seen.
    static void Reset();
};

} // namespace tpz_common
