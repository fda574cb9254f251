#include "UnitGate.h"

LinkFailure UnitGate::TakePass(std::optional<CommandPass>& pass) const
{
    const State now = Unpack(state_.load());
    if (now.why == LinkFailure::None)
        pass.emplace(CommandPass(now.attach));
    return now.why;
}

LinkFailure UnitGate::Admit(const GatePass& pass) const
{
    if (pass.GetKind() == GatePass::Kind::kIdentify)
        return LinkFailure::None;
    const State now = Unpack(state_.load());
    if (now.why != LinkFailure::None)
        return now.why;
    if (pass.GetKind() == GatePass::Kind::kCommand && pass.Attach() != now.attach)
        return LinkFailure::AttachChanged;
    return LinkFailure::None;
}

void UnitGate::Close(LinkFailure why)
{
    if (why == LinkFailure::None)
        return;
    // Any thread may shut the gate: the attach moves on once per shutting,
    // however many close it at once.
    uint64_t packed = state_.load();
    for (;;) {
        const State now = Unpack(packed);
        const uint64_t attach = now.why == LinkFailure::None ? now.attach + 1 : now.attach;
        if (state_.compare_exchange_weak(packed, Pack(State{attach, why})))
            return;
    }
}

void UnitGate::Open()
{
    uint64_t packed = state_.load();
    while (!state_.compare_exchange_weak(packed, Pack(State{Unpack(packed).attach, LinkFailure::None}))) {}
}
