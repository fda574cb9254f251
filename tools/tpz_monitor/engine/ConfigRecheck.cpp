/*
 * Reads the unit's committed configuration record again and turns the result into a
 * monitor_common::Recheck. RecheckAsk runs the read and reports one of four outcomes, and each
 * maps to a Found value. An answered read is then compared with the shown record on its identity
 * texts only.
 */
#include "ConfigRecheck.h"

#include "RecheckAsk.h"
#include "ShownConfig.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"
#include "UnitFamilies.h"

namespace tpz_monitor {

namespace {

// Bank 0 holds the committed record, the same one the start-up read.
constexpr uint8_t kCommittedBank = 0;

monitor_common::Recheck OtherKtpz()
{
    return monitor_common::Recheck{monitor_common::Recheck::Found::kOtherUnit, program_common::kKtpzFamily};
}

// Whether two records name the same unit.
bool SameUnitTexts(const TpzUnitConfig& a, const TpzUnitConfig& b)
{
    // Only these five texts decide identity; the record's other fields may differ without counting
    // as another unit.
    return a.UnitName == b.UnitName && a.ModelNo == b.ModelNo && a.SerialNo == b.SerialNo && a.SiteId == b.SiteId
        && a.TagNo == b.TagNo;
}

} // namespace

monitor_common::Recheck RecheckConfig(TpzUser& unit, monitor_common::CPolledIPC& ipc, const ShownConfig& shown)
{
    using Found = monitor_common::Recheck::Found;
    if (!shown.read)
        return monitor_common::Recheck::ShownUnit();
    TpzUnitConfig record;
    switch (monitor_common::RecheckAsk(unit, ipc, [&] { return unit.ReadUnitConfig(kCommittedBank, record); })) {
    case monitor_common::RecheckAsked::kAnswered:
        break;
    case monitor_common::RecheckAsked::kRefused:
        // The unit shown answered this read at the start-up.
        return OtherKtpz();
    case monitor_common::RecheckAsked::kNoAnswer:
        return monitor_common::Recheck{Found::kNoAnswer, {}};
    case monitor_common::RecheckAsked::kStopped:
        return monitor_common::Recheck{Found::kStopped, {}};
    }
    // Every case except kAnswered returns inside the switch, so only an answered read reaches this
    // comparison.
    return SameUnitTexts(record, shown.record) ? monitor_common::Recheck::ShownUnit() : OtherKtpz();
}

} // namespace tpz_monitor
