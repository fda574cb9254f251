#pragma once

#include "PollerSink.h"

#include <memory>

// A sink for an engine whose worker is never released: the unit sees only
// the flows' requests.
class IdleSink : public tpz_monitor::PollerSink {
public:
    void OnEvents() override {}
    void OnEventsLoaded() override {}
    void OnCycle() override {}
    void OnLinkStatus(const monitor_common::LinkStatus&) override {}
};
