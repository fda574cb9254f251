#include "LinkWatch.h"

#include <utility>

LinkWatch::LinkWatch(int silentCycles, Now now) : silentCycles_(silentCycles), now_(std::move(now)) {}

bool LinkWatch::CycleEnded(bool answered)
{
    const LinkStatus before = status_;
    if (answered) {
        unanswered_ = 0;
        lastAnswer_ = now_();
        status_ = LinkStatus{};
        return status_ != before;
    }
    if (status_.state != LinkStatus::State::Live)
        return false;
    // The unit sent nothing after the last cycle it answered in; before the
    // first answer, the outage is dated from the first empty cycle.
    if (unanswered_++ == 0 && lastAnswer_ == 0)
        lastAnswer_ = now_();
    if (unanswered_ < silentCycles_)
        return false;
    status_.state = LinkStatus::State::Silent;
    status_.since = lastAnswer_;
    return true;
}

bool LinkWatch::LineLost()
{
    if (status_.state == LinkStatus::State::Lost)
        return false;
    // A unit already silent keeps the time it went quiet.
    if (status_.state == LinkStatus::State::Live)
        status_.since = now_();
    status_.state = LinkStatus::State::Lost;
    return true;
}

bool LinkWatch::LineBack()
{
    if (status_.state != LinkStatus::State::Lost)
        return false;
    status_.state = LinkStatus::State::Silent;
    unanswered_ = silentCycles_;
    return true;
}
