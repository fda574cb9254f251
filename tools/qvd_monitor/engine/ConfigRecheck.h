#pragma once

#include "Recheck.h"

class QvdUser;
struct QvdfConfig;

namespace monitor_common {
class CPolledIPC;
}

namespace qvd_monitor {

// The configuration part of the check of a port whose unit is not known to
// be the one shown, after a silence or a reopened port: the records of the
// unit's committed configuration read again one by one, in the order of the
// start-up's read, the stop checked before each request, and compared with
// what the window holds (shown: read at start-up, names cleaned). The first
// record that differs ends the reading: the unit is another QVDF. A unit
// that refuses a record is another unit too; one that stops answering is
// kNoAnswer.
monitor_common::Recheck RecheckConfig(QvdUser& unit, monitor_common::CPolledIPC& ipc, const QvdfConfig& shown);

// The quick part, after a reply lost on a live line: the unit record alone
// (unit name, address, cross-config, baud rate), compared as RecheckConfig
// compares it. It does not tell apart a QVDF whose unit record is the same
// and which differs only in its panels, breakers or CTs.
monitor_common::Recheck RecheckUnitRecord(QvdUser& unit, monitor_common::CPolledIPC& ipc, const QvdfConfig& shown);

} // namespace qvd_monitor
