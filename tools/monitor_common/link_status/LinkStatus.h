#pragma once

#include <ctime>
#include <string>

namespace monitor_common {

// What a monitor knows of its unit's line, as its window shows it: live,
// silent (the unit has not answered a few requests in a row for a while),
// lost (the port's device went away) or another unit (the port came back
// and a different unit answers on it). While it is not live, the readings
// on screen are the last ones the unit sent, from before since.
struct LinkStatus {
    enum class State { Live, Silent, Lost, OtherUnit };

    State state = State::Live;
    // The last reply of the unit the window shows (seconds since 1970); 0
    // while live.
    std::time_t since = 0;
    // OtherUnit: the family the unit on the port names ("QVDF", "KTPZ");
    // empty when it did not say.
    std::string family;

    bool Stale() const { return state != State::Live; }
    // The window's line, such as "Unit not answering since 21:35:07 (line
    // lost)" or "Another unit on the port (KTPZ) since 21:35:07"; empty
    // while live.
    std::string Text() const;
    // The line a readings dump made in this state begins with, such as
    // "Readings from before 21:35:07: the line to the unit was lost then";
    // empty while live.
    std::string DumpNote() const;

    bool operator==(const LinkStatus& other) const
    {
        return state == other.state && since == other.since && family == other.family;
    }
    bool operator!=(const LinkStatus& other) const { return !(*this == other); }
};

} // namespace monitor_common
