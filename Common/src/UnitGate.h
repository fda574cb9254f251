#pragma once

#include "LinkFailure.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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
// window shows, and opens it once its worker's check found that unit again.
// While the gate is shut only the requests that ask who is on the port go
// out.
//
// Why it is shut decides what becomes of the commands given before:
// - a reply was lost (ReplyLost), whichever thread asked: the cable may have
//   moved, so the worker checks who answers. When the check finds the unit
//   shown, every pass given before stays good: it would reach that same
//   unit. A command given, or a try due, meanwhile may wait for the check's
//   outcome (AwaitPass, AwaitAdmit).
// - the line is lost (LineLost) or silent (NotIdentified), or another unit
//   answers (OtherUnit): a new attach begins, and every pass given before is
//   spent for good, so a question answered after a swap, or a try due after
//   one, sends nothing to a unit nobody checked.
//
// The channel tests each exchange under its transaction lock, just before
// the request is written, and the monitor shuts the gate on an exchange's
// outcome under that same lock (ExchangeWatch): no exchange is admitted
// between a lost reply and the shutting it causes. Any thread; the tests
// are lock-free, only the waits take a lock.
class UnitGate {
public:
    // The reason a pass taken now would not pass, None when the gate is open.
    LinkFailure Shut() const { return Unpack(state_.load()).why; }
    // A pass for a command given now, or why the gate is shut (pass then
    // left alone).
    LinkFailure TakePass(std::optional<CommandPass>& pass) const;
    // As TakePass, but while the gate is shut for a lost reply, waits up to
    // wait for the check's outcome first.
    LinkFailure AwaitPass(std::optional<CommandPass>& pass, std::chrono::milliseconds wait) const;
    // Whether an exchange carrying pass may go out now: None when it may.
    // A command's pass spent since it was given is refused with what spent
    // it: OtherUnitAfterGiven, or AttachChanged for a lost or silent line.
    LinkFailure Admit(const GatePass& pass) const;
    // As Admit, but while the gate is shut for a lost reply, waits up to
    // wait for the check's outcome first.
    LinkFailure AwaitAdmit(const GatePass& pass, std::chrono::milliseconds wait) const;

    // The unit on the port is not known to be the one shown, for the reason
    // why (not None): ReplyLost keeps the passes given, any other spends
    // them.
    void Close(LinkFailure why);
    // The worker's check found the unit shown on the port.
    void Open();

private:
    struct State {
        uint64_t attach;
        LinkFailure why;     // None: open
        LinkFailure spentBy; // what began the current attach; None before any
    };
    static State Unpack(uint64_t packed)
    {
        return State{packed >> 16, static_cast<LinkFailure>(packed & 0xFF),
                     static_cast<LinkFailure>((packed >> 8) & 0xFF)};
    }
    static uint64_t Pack(State s)
    {
        return (s.attach << 16) | (static_cast<uint64_t>(s.spentBy) << 8) | static_cast<uint64_t>(s.why);
    }
    // Sets the state to what next makes of it; waiters are woken when it
    // changed.
    template <typename Next>
    void Change(Next next);
    // Until the gate is no longer shut for a lost reply, or wait has passed.
    void AwaitCheck(std::chrono::milliseconds wait) const;

    std::atomic<uint64_t> state_{0}; // attach 0, open
    mutable std::mutex waitLock_;
    mutable std::condition_variable changed_;
};
