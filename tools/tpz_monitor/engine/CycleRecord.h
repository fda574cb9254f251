#pragma once

#include "TpzReadings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tpz_monitor {

// What one polling cycle read of the unit, handed over in one piece so the
// window updates its fields once per cycle, not once per request. A request
// that failed leaves its part empty: the window keeps what it shows there.
struct CycleRecord {
    std::optional<std::string> clock; // formatted for its field
    std::optional<TpzReadings> readings;
    std::optional<float> kwh;
    std::optional<uint16_t> cpldInputs; // CPLD register 0, the input word

    bool Empty() const { return !clock && !readings && !kwh && !cpldInputs; }
    // The parts newer holds replace these; the others stay.
    void Update(CycleRecord&& newer);
};

} // namespace tpz_monitor
