#pragma once

#include "LinkStatus.h"
#include "PollerSink.h"

#include <string>

// A window that shows nothing of what the worker tells: for tests where the
// worker never polls, or where only the unit's side is looked at.
class QuietSink : public qvd_monitor::PollerSink {
public:
    void OnShownReadings() override {}
    void OnClock() override {}
    void OnEventLog(int) override {}
    void OnLinkStatus(const monitor_common::LinkStatus&) override {}
};
