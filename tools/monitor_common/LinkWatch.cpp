#include "LinkWatch.h"

#include <utility>

namespace monitor_common {

LinkWatch::LinkWatch(Now now) : now_(now ? std::move(now) : Now([] { return Clock::now(); })) {}

bool LinkWatch::Asked(LinkFailure failure)
{
    if (ReplyCame(failure))
        return Replied();
    switch (failure) {
    case LinkFailure::Timeout:
    case LinkFailure::NoMatch:
    case LinkFailure::WriteFailed:
        return Unanswered();
    default:
        // A lost line is the keeper's to tell; a request that was never
        // sent asked nothing.
        return false;
    }
}

bool LinkWatch::Replied()
{
    quietFrom_ = now_();
    dated_ = true;
    unanswered_ = 0;
    if (status_.state != LinkStatus::State::Silent)
        return false;
    status_ = LinkStatus{};
    return true;
}

bool LinkWatch::Unanswered()
{
    const Clock::time_point now = now_();
    if (!dated_) {
        quietFrom_ = now;
        dated_ = true;
    }
    ++unanswered_;
    if (status_.state != LinkStatus::State::Live || unanswered_ < kSilentRequests)
        return false;
    // A clock set back counts as time gone by, or the silence would wait
    // for the clock to catch up.
    if (now - quietFrom_ < kSilentAfter && now >= quietFrom_)
        return false;
    status_.state = LinkStatus::State::Silent;
    status_.since = Since();
    return true;
}

std::time_t LinkWatch::Since()
{
    if (!dated_) {
        quietFrom_ = now_();
        dated_ = true;
    }
    return Clock::to_time_t(quietFrom_);
}

bool LinkWatch::LineLost()
{
    if (status_.state == LinkStatus::State::Lost)
        return false;
    // An outage already shown keeps its date.
    if (status_.state == LinkStatus::State::Live)
        status_.since = Since();
    status_.state = LinkStatus::State::Lost;
    status_.family.clear();
    return true;
}

bool LinkWatch::LineBack()
{
    if (status_.state != LinkStatus::State::Lost && status_.state != LinkStatus::State::OtherUnit)
        return false;
    status_.state = LinkStatus::State::Silent;
    status_.family.clear();
    return true;
}

bool LinkWatch::ShownUnitBack()
{
    quietFrom_ = now_();
    dated_ = true;
    unanswered_ = 0;
    if (status_.state == LinkStatus::State::Live)
        return false;
    status_ = LinkStatus{};
    return true;
}

bool LinkWatch::OtherUnit(const std::string& family)
{
    if (status_.state == LinkStatus::State::Live)
        status_.since = Since();
    LinkStatus other = status_;
    other.state = LinkStatus::State::OtherUnit;
    other.family = family;
    if (other == status_)
        return false;
    status_ = other;
    return true;
}

} // namespace monitor_common
