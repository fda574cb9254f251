#pragma once

#include "GzpLink.h"

namespace monitor_common {

// Raises the calling thread's reply wait on the link for one slow command;
// back to the link's reply wait on every way out.
class RaisedTimeout {
public:
    RaisedTimeout(GzpLink& link, int ms) : link_(link) { link_.SetTimeout(ms); }
    ~RaisedTimeout() { link_.ResetTimeout(); }
    RaisedTimeout(const RaisedTimeout&) = delete;
    RaisedTimeout& operator=(const RaisedTimeout&) = delete;

private:
    GzpLink& link_;
};

} // namespace monitor_common
