#include "UnitGate.h"

LinkFailure UnitGate::TakePass(GatePass& pass) const
{
    const State now = Unpack(state_.load());
    if (now.why == LinkFailure::None)
        pass = GatePass{GatePass::Kind::kCommand, now.attach};
    return now.why;
}

LinkFailure UnitGate::Admit(const GatePass& pass) const
{
    if (pass.kind == GatePass::Kind::kIdentify)
        return LinkFailure::None;
    const State now = Unpack(state_.load());
    if (now.why != LinkFailure::None)
        return now.why;
    if (pass.kind == GatePass::Kind::kCommand && pass.attach != now.attach)
        return LinkFailure::AttachChanged;
    return LinkFailure::None;
}

void UnitGate::Close(LinkFailure why)
{
    if (why == LinkFailure::None)
        return;
    // Only the worker writes: a plain load and store cannot lose a change.
    const State now = Unpack(state_.load());
    const uint64_t attach = now.why == LinkFailure::None ? now.attach + 1 : now.attach;
    state_.store(Pack(State{attach, why}));
}

void UnitGate::Open()
{
    const State now = Unpack(state_.load());
    state_.store(Pack(State{now.attach, LinkFailure::None}));
}
