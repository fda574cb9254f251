#pragma once

#include "Recheck.h"

class TpzUser;

namespace monitor_common {
class CPolledIPC;
}

namespace tpz_monitor {

struct ShownConfig;

// The configuration part of the check of who answers on the port, once the
// schema and the firmware text are the shown unit's: the record (bank 0)
// read again, a few tries with the stop checked before each, and its
// identity texts (unit name, model, serial number, site and tag) compared
// with the shown record's. Differing texts, or a refused read, are another
// KTPZ; a unit that stops answering is kNoAnswer. Where the start-up could
// not read the record (shown.read false) nothing is asked: schema and
// firmware are all that tell the unit then.
monitor_common::Recheck RecheckConfig(TpzUser& unit, monitor_common::CPolledIPC& ipc, const ShownConfig& shown);

} // namespace tpz_monitor
