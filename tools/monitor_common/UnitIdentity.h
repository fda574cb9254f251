#pragma once

#include "FirmwareText.h"
#include "Recheck.h"

#include <cstdint>
#include <string>

class UnitRequest;

namespace program_common {
struct TargetInfo;
}

namespace monitor_common {

class CPolledIPC;

// What tells one unit from another on a port whose unit is not known to be
// the one shown (reopened, silent, or a reply lost): the schema version and
// the identification that the start-up read and the window shows.
struct UnitIdentity {
    uint16_t schema = 0;
    // The version text (schema 5 and later) or the firmware name (below);
    // empty when the unit never told it.
    std::string firmware;
    uint16_t build = 0; // below schema 5
};

// The identity a program's start-up read, from its TargetInfo (schema,
// the older reply's text and build, or the version text).
UnitIdentity ShownIdentity(const program_common::TargetInfo& target);

// The family a firmware text names: "KTPZ", "QVDF", or empty.
std::string UnitFamily(const std::string& firmware);

// Whether read is the unit shown (told: the identification request was
// answered; read.firmware holds its text). A unit whose firmware the start-up
// never learnt is taken by its schema, and by its family (ownFamily) when it
// tells its firmware now.
Recheck JudgeIdentity(const UnitIdentity& shown, const UnitIdentity& read, bool told, const std::string& ownFamily);

// The start-up's identification once more, on the worker thread: the schema
// version, then the firmware by the form that schema uses, each up to a
// few tries back to back with the stop checked before each, and the verdict
// of JudgeIdentity. A unit that refuses its schema is another unit.
Recheck RecheckIdentity(UnitRequest& unit, CPolledIPC& ipc, const UnitIdentity& shown, const std::string& ownFamily);

} // namespace monitor_common
