#pragma once

#include "PollerSink.h"

#include <cstdint>
#include <memory>
#include <string>

// A sink for an engine whose worker is never released: the unit sees only
// the flows' requests.
class IdleSink : public tpz_monitor::PollerSink {
public:
    void OnEvent(std::unique_ptr<TpzUser::Event>) override {}
    void OnEventsLoaded() override {}
    void OnClock(std::unique_ptr<std::string>) override {}
    void OnReadings(std::unique_ptr<TpzReadings>) override {}
    void OnEnergy(std::unique_ptr<float>) override {}
    void OnCpldInputs(uint16_t) override {}
    void OnLinkStatus(const monitor_common::LinkStatus&) override {}
};
