#pragma once

#include "SimUnit.h"

#include <mutex>
#include <vector>

// A USB adapter left in the PC while its cable is moved from one unit to
// another: one pseudo-terminal, the tool's port never goes away, and behind
// it whichever unit the cable reaches now. While the cable is being moved
// nothing answers; then the next unit does. The units behind the switch are
// never started themselves: the switch frames, logs and paces (its own
// Log(), faults and line speed), and each unit answers the requests that
// reach it.
class CableSwitch : public SimUnit {
public:
    explicit CableSwitch(SimUnit& first) : current_(&first) {}
    ~CableSwitch() override { Stop(); }

    // The cable leaves the unit now; next answers from afterMs on.
    void MoveTo(SimUnit& next, int afterMs)
    {
        std::lock_guard<std::mutex> guard(lock_);
        SetSilentFor(afterMs);
        current_ = &next;
    }
    // The commands (first payload byte) that reached unit and were answered
    // or refused by it, in order.
    std::vector<int> CommandsTo(const SimUnit& unit) const
    {
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<int> out;
        for (const Reached& r : reached_)
            if (r.unit == &unit)
                out.push_back(r.command);
        return out;
    }

protected:
    bool Handle(uint8_t type, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) override
    {
        SimUnit* unit;
        {
            std::lock_guard<std::mutex> guard(lock_);
            // A request taken off the wire as the cable left is lost with
            // it: the next unit answers only what comes after the move.
            if (IsSilent())
                return false;
            unit = current_;
            reached_.push_back(Reached{unit, request.empty() ? -1 : request[0]});
        }
        return Forward(*unit, type, request, reply);
    }

private:
    struct Reached {
        const SimUnit* unit;
        int command;
    };

    mutable std::mutex lock_;
    SimUnit* current_;
    std::vector<Reached> reached_;
};
