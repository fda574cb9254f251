#pragma once

#include <cstdint>
#include <string>

namespace qvdf_config {

// What is known of the attached unit for the whole run; written by the
// attach flow, read by the About box.
struct TargetInfo {
    uint16_t schema = 1;
    bool connected = false;
    std::string infoText;
    uint16_t infoWord1 = 0;
    uint16_t infoWord2 = 0;
    uint16_t build = 0;
    uint16_t hardwareType = 0;
    std::string firmwareVersion;

    // The program's one instance.
    static TargetInfo& Current();
    // Brings the instance back to its values at start, as before any unit
    // was attached.
    static void Reset();
};

} // namespace qvdf_config
