/*
 * Keeps the gate's whole state in one atomic word, so a single load reads it: the attach count
 * above bit 16, what spent the passes in bits 8-15, and why the gate is shut in the low byte.
 * Changes go through a compare-and-swap loop and wake waiters on a condition variable.
 */
#include "UnitGate.h"

LinkFailure UnitGate::TakePass(std::optional<CommandPass>& pass) const
{
    const State now = Unpack(state_.load());
    if (now.why == LinkFailure::None)
        pass.emplace(CommandPass(now.attach));
    return now.why;
}

LinkFailure UnitGate::AwaitPass(std::optional<CommandPass>& pass, std::chrono::milliseconds wait) const
{
    AwaitCheck(wait);
    return TakePass(pass);
}

LinkFailure UnitGate::Admit(const GatePass& pass) const
{
    if (pass.GetKind() == GatePass::Kind::kIdentify)
        return LinkFailure::None;
    const State now = Unpack(state_.load());
    if (now.why != LinkFailure::None)
        return now.why;
    // A pass from an earlier attach was spent by the shutting that began the current one, and
    // spentBy tells which reason to give.
    if (pass.GetKind() == GatePass::Kind::kCommand && pass.Attach() != now.attach)
        return now.spentBy == LinkFailure::OtherUnit ? LinkFailure::OtherUnitAfterGiven : LinkFailure::AttachChanged;
    return LinkFailure::None;
}

LinkFailure UnitGate::AwaitAdmit(const GatePass& pass, std::chrono::milliseconds wait) const
{
    AwaitCheck(wait);
    return Admit(pass);
}

void UnitGate::AwaitCheck(std::chrono::milliseconds wait) const
{
    if (Shut() != LinkFailure::ReplyLost)
        return;
    std::unique_lock<std::mutex> lock(waitLock_);
    changed_.wait_for(lock, wait, [this] { return Shut() != LinkFailure::ReplyLost; });
}

template <typename Next>
void UnitGate::Change(Next next)
{
    uint64_t packed = state_.load();
    uint64_t wanted;
    do
        wanted = Pack(next(Unpack(packed)));
    while (!state_.compare_exchange_weak(packed, wanted));
    // On success packed holds the old word, so equal words mean nothing changed and no waiter
    // needs waking.
    if (packed == wanted)
        return;
    // Taken so that a waiter between its test and its wait is not missed.
    {
        const std::lock_guard<std::mutex> guard(waitLock_);
    }
    changed_.notify_all();
}

void UnitGate::Close(LinkFailure why)
{
    if (why == LinkFailure::None)
        return;
    // Any thread may shut the gate; every shutting that spends the passes
    // moves the attach on.
    Change([why](State now) {
        if (why == LinkFailure::ReplyLost)
            return State{now.attach, why, now.spentBy};
        // Example: attach 3 closed for LineLost becomes attach 4, so a command pass taken on 3 is
        // refused with AttachChanged once the gate opens again.
        return State{now.attach + 1, why, why};
    });
}

void UnitGate::Open()
{
    // spentBy stays, so Admit can still name why an old pass is refused.
    Change([](State now) { return State{now.attach, LinkFailure::None, now.spentBy}; });
}
