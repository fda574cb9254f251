#pragma once

#include "CycleRecord.h"

#include <mutex>
#include <optional>

namespace tpz_monitor {

// Passes the worker's cycle records to the GUI thread, which may take them
// less often than the worker reads them: the records put since the last
// take wait as one, each part the newest read. The GUI thread needs telling
// only when a record goes into an empty handoff; until it takes that one,
// later records join it. Safe between one putting and one taking thread.
class CycleHandoff {
public:
    // True when the handoff was empty: the taker is to be told.
    bool Put(CycleRecord record);
    // What was put since the last take; nothing when nothing was.
    std::optional<CycleRecord> Take();

private:
    std::mutex lock_;
    std::optional<CycleRecord> waiting_;
};

} // namespace tpz_monitor
