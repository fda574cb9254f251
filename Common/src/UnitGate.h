#pragma once

#include "LinkFailure.h"

#include <atomic>
#include <cstdint>
#include <optional>

class UnitGate;

// A window command's pass through a channel's gate: the attach it was given
// on. Only the gate's TakePass makes one, so a command can reach the port
// only on a pass taken while the gate was open.
class CommandPass {
public:
    uint64_t Attach() const { return attach_; }

private:
    friend class UnitGate;
    explicit CommandPass(uint64_t attach) : attach_(attach) {}

    uint64_t attach_;
};

// What an exchange carries through a channel's gate (UnitGate).
class GatePass {
public:
    enum class Kind : uint8_t {
        kPlain,    // passes while the gate is open
        kIdentify, // asks who is on the port: passes always
        kCommand,  // a window command: passes while the gate is open on the attach it was given for
    };

    // The polling worker's: passes while the gate is open.
    GatePass() = default;
    // A window command's, for the attach its pass was taken on.
    GatePass(const CommandPass& pass) : kind_(Kind::kCommand), attach_(pass.Attach()) {}
    static GatePass Identify() { return GatePass(Kind::kIdentify); }

    Kind GetKind() const { return kind_; }
    uint64_t Attach() const { return attach_; }

private:
    explicit GatePass(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::kPlain;
    uint64_t attach_ = 0; // kCommand: the attach the command was given for
};

// Which unit the exchanges on one channel may reach. A monitor shuts the
// gate as soon as it no longer knows the unit on the port to be the one its
// window shows (a request went unanswered, whichever thread made it, the
// line was lost, or another unit answers there) and opens it once its
// worker's check found that unit again; every shutting begins a new attach.
// While the gate is shut only the requests that ask who is on the port go
// out. A window command takes a pass for the attach it is given on and
// reaches the unit only while that attach lasts, so a question answered
// after the unit was swapped, or a command whose tries straddle a lost
// reply, sends nothing to a unit nobody checked.
//
// The channel tests each exchange under its transaction lock, just before
// the request is written, and the monitor shuts the gate on an exchange's
// outcome under that same lock (ExchangeWatch): no exchange is admitted
// between a lost reply and the shutting it causes. Any thread; lock-free.
class UnitGate {
public:
    // The reason a pass taken now would not pass, None when the gate is open.
    LinkFailure Shut() const { return Unpack(state_.load()).why; }
    // A pass for a command given now, or why the gate is shut (pass then
    // left alone).
    LinkFailure TakePass(std::optional<CommandPass>& pass) const;
    // Whether an exchange carrying pass may go out now: None when it may.
    LinkFailure Admit(const GatePass& pass) const;

    // The unit on the port is not known to be the one shown, for the reason
    // why (not None). A new attach begins unless the gate was shut already.
    void Close(LinkFailure why);
    // The worker's check found the unit shown on the port.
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
