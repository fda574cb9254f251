#include "LinkWatch.h"

#include <utility>

namespace monitor_common {

LinkWatch::LinkWatch(Clocks clocks)
    : steady_(clocks.steady ? std::move(clocks.steady) : [] { return Steady::now(); }),
      wall_(clocks.wall ? std::move(clocks.wall) : [] { return Wall::now(); })
{
}

void LinkWatch::Date()
{
    quietFrom_ = steady_();
    quietFromWall_ = wall_();
    dated_ = true;
}

bool LinkWatch::Asked(LinkFailure failure)
{
    if (ReplyCame(failure)) {
        Replied();
        return false;
    }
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

void LinkWatch::Replied()
{
    // A silent line is live again only once the keeper's check found the
    // unit shown: the reply may come from another one.
    Date();
    unanswered_ = 0;
}

bool LinkWatch::Unanswered()
{
    if (!dated_)
        Date();
    ++unanswered_;
    interrupted_ = true;
    if (status_.state != LinkStatus::State::Live || unanswered_ < kSilentRequests)
        return false;
    if (steady_() - quietFrom_ < kSilentAfter)
        return false;
    status_.state = LinkStatus::State::Silent;
    status_.since = Since();
    return true;
}

std::time_t LinkWatch::Since()
{
    if (!dated_)
        Date();
    return Wall::to_time_t(quietFromWall_);
}

bool LinkWatch::LineLost()
{
    interrupted_ = true;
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
    Date();
    unanswered_ = 0;
    interrupted_ = false;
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
