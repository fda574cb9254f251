#pragma once

#include "SimUnit.h"

#include <mutex>
#include <random>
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
    // The cable moves to next as the next request of command (any: kAnyCommand)
    // comes: that request and the lost - 1 after it get no answer, then next
    // answers. A move as quick as the requests come, with no time for a
    // silence.
    void MoveLosing(SimUnit& next, int lost, int command = kAnyCommand)
    {
        std::lock_guard<std::mutex> guard(lock_);
        movingTo_ = &next;
        toLose_ = lost;
        moveAt_ = command;
    }
    // A noisy line: from now on each request is lost with a chance of one in
    // oneIn (0: none), drawn from a fixed seed.
    void LoseOneIn(int oneIn)
    {
        std::lock_guard<std::mutex> guard(lock_);
        oneIn_ = oneIn;
    }
    // The requests the noisy line lost so far.
    int NoiseLost() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return noiseLost_;
    }
    // What a noisy line does to the replies, after the unit carried out
    // their requests: from now on each reply is lost with a chance of one in
    // loseOneIn, or else has one bit flipped (anywhere in its frame, flags
    // included) with a chance of one in flipOneIn (0: never), drawn from
    // seed.
    void SpoilReplies(int loseOneIn, int flipOneIn, uint32_t seed = 47)
    {
        std::lock_guard<std::mutex> guard(lock_);
        replyLoseOneIn_ = loseOneIn;
        replyFlipOneIn_ = flipOneIn;
        replyNoise_.seed(seed);
    }
    // The replies the noisy line lost, and those it changed, so far.
    int RepliesLost() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return repliesLost_;
    }
    int RepliesFlipped() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return repliesFlipped_;
    }
    // The requests a MoveLosing was to lose are lost.
    bool Moved() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return toLose_ == 0;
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
            const int command = request.empty() ? -1 : request[0];
            if (toLose_ > 0 && (movingTo_ == nullptr || moveAt_ == kAnyCommand || moveAt_ == command)) {
                if (movingTo_)
                    current_ = movingTo_;
                movingTo_ = nullptr;
                --toLose_;
                return false;
            }
            if (oneIn_ > 0 && noise_() % uint32_t(oneIn_) == 0) {
                ++noiseLost_;
                return false;
            }
            unit = current_;
            reached_.push_back(Reached{unit, command});
        }
        return Forward(*unit, type, request, reply);
    }

    void ReplyOnWire(std::vector<uint8_t>& wire) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (wire.empty())
            return;
        if (replyLoseOneIn_ > 0 && replyNoise_() % uint32_t(replyLoseOneIn_) == 0) {
            ++repliesLost_;
            wire.clear();
        } else if (replyFlipOneIn_ > 0 && replyNoise_() % uint32_t(replyFlipOneIn_) == 0) {
            ++repliesFlipped_;
            const uint32_t bit = replyNoise_() % uint32_t(wire.size() * 8);
            wire[bit / 8] = uint8_t(wire[bit / 8] ^ (1u << (bit % 8)));
        }
    }

private:
    struct Reached {
        const SimUnit* unit;
        int command;
    };

    mutable std::mutex lock_;
    SimUnit* current_;
    SimUnit* movingTo_ = nullptr;
    int toLose_ = 0;
    int moveAt_ = kAnyCommand;
    int oneIn_ = 0;
    int noiseLost_ = 0;
    std::minstd_rand noise_{31};
    int replyLoseOneIn_ = 0;
    int replyFlipOneIn_ = 0;
    int repliesLost_ = 0;
    int repliesFlipped_ = 0;
    std::minstd_rand replyNoise_{47};
    std::vector<Reached> reached_;
};
