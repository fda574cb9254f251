#pragma once

#include "LinkFailure.h"

#include <atomic>
#include <cstdint>

// What an exchange carries through a channel's gate (UnitGate).
struct GatePass {
    enum class Kind : uint8_t {
        kPlain,    // passes while the gate is open
        kIdentify, // asks who is on the port: passes always
        kCommand,  // a window command: passes while the gate is open on the attach it was given for
    };

    Kind kind = Kind::kPlain;
    uint64_t attach = 0; // kCommand: the attach the command was given for

    static GatePass Identify() { return GatePass{Kind::kIdentify, 0}; }
};

// Which unit the exchanges on one channel may reach. A monitor's worker
// shuts the gate as soon as it no longer knows the unit on the port to be
// the one its window shows (the line was lost or went silent, or another
// unit answers there) and opens it once its check found that unit again;
// every shutting begins a new attach. While the gate is shut only the
// requests that ask who is on the port go out. A window command takes a pass
// for the attach it is given on and reaches the unit only while that attach
// lasts, so a question answered after the unit was swapped, or a command
// whose tries straddle an outage, sends nothing to a unit nobody checked.
//
// The channel tests each exchange under its transaction lock, just before
// the request is written: the worker's check and the commands' requests are
// ordered by that lock, and a shutting is seen by the next exchange. Any
// thread; lock-free.
class UnitGate {
public:
    // The reason a pass taken now would not pass, None when the gate is open.
    LinkFailure Shut() const { return Unpack(state_.load()).why; }
    // A pass for a command given now; None and the pass when the gate is
    // open, otherwise why it is shut (the pass is then of no use).
    LinkFailure TakePass(GatePass& pass) const;
    // Whether an exchange carrying pass may go out now: None when it may.
    LinkFailure Admit(const GatePass& pass) const;

    // The worker: the unit on the port is not known to be the one shown, for
    // the reason why (not None). A new attach begins unless the gate was shut.
    void Close(LinkFailure why);
    // The worker: its check found the unit shown on the port.
    void Open();

private:
    struct State {
        uint64_t attach;
        LinkFailure why;
    };
    static State Unpack(uint64_t packed) { return State{packed >> 8, static_cast<LinkFailure>(packed & 0xFF)}; }
    static uint64_t Pack(State s) { return (s.attach << 8) | static_cast<uint64_t>(s.why); }

    std::atomic<uint64_t> state_{0}; // attach 0, open
};
