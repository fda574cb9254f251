#pragma once

#include "Recheck.h"
#include "UnitGate.h"
#include "UnitIdentity.h"
#include "UnitRequest.h"

#include <string>

namespace monitor_common {

class CPolledIPC;

// Every monitor's check of who answers on a port whose unit is not known to
// be the one shown: the identification, asked under the identifying pass,
// and only when it names the shown unit, what the family reads besides
// (rest(), on the same request object), whose verdict then stands.
template <typename Rest>
Recheck RecheckShownUnit(UnitRequest& unit, CPolledIPC& ipc, const UnitIdentity& shown, const std::string& ownFamily,
                         Rest rest)
{
    unit.Carry(GatePass::Identify());
    const Recheck identity = RecheckIdentity(unit, ipc, shown, ownFamily);
    if (identity.found != Recheck::Found::kShownUnit)
        return identity;
    return rest();
}

} // namespace monitor_common
