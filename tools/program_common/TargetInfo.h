#pragma once

#include <cstdint>
#include <string>

namespace program_common {

// What a program knows of the attached unit for the whole run: written by
// its start-up or attach steps, read by the About box. Each program has its
// own (Current), as each runs in its own process.
struct TargetInfo {
    // The schema a program takes a unit for until it has read the unit's
    // own; QvdMonitor takes none (kNoSchema).
    static constexpr uint16_t kAssumedSchema = 1;
    static constexpr uint16_t kNoSchema = 0;

    uint16_t schema = kAssumedSchema;
    uint16_t requiredSchema = 0; // QvdMonitor: the schema its start-up asks for
    bool connected = false;      // never cleared once set
    // The older identification reply (units below schema 5).
    std::string infoText;
    uint16_t infoWord1 = 0;
    uint16_t infoWord2 = 0;
    uint16_t build = 0;
    uint16_t hardwareType = 0;
    std::string firmwareVersion; // units of schema 5 or later

    // The program's one instance.
    static TargetInfo& Current();
    // Current() back to a unit not yet seen, as at the program's start,
    // which takes the unit for startSchema.
    static void Reset(uint16_t startSchema = kAssumedSchema);
};

} // namespace program_common
