/*
 * Checks that the unit on the port is still the one whose configuration the window shows. It reads
 * the committed records again and compares each with the shown copy as serialized bytes.
 * RecheckConfig goes through the unit record, each panel's record and its breakers and subfeeds in
 * use, then the CT records. It stops at the first result that is not the shown unit. Names are
 * cleaned as they are read, so dots and trailing blanks do not count as a difference.
 */
#include "ConfigRecheck.h"

#include "Buffer.h"
#include "ConfigNames.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "RecheckAsk.h"
#include "UnitFamilies.h"

#include <cstring>

namespace qvd_monitor {

namespace {

// Only bank 0, the committed one, is read back.
constexpr uint8_t kCommittedBank = 0;
// A record travels in one reply.
constexpr int kRecordBytes = UnitRequest::kBufferSize;

// Two records are the same when they travel as the same bytes.
template <typename Record>
bool SameRecord(const Record& a, const Record& b, bool (*put)(Buffer&, const Record&))
{
    // Each buffer holds one reply's bytes; if either put returns false, the records count as
    // different.
    Buffer x(kRecordBytes), y(kRecordBytes);
    return put(x, a) && put(y, b) && x.WriteOffset() == y.WriteOffset()
        && std::memcmp(x.Data(), y.Data(), size_t(x.WriteOffset())) == 0;
}

// Reads one record and compares it with the window's; kShownUnit when it
// is the same.
template <typename Record, typename Read>
monitor_common::Recheck Compare(QvdUser& unit, monitor_common::CPolledIPC& ipc, const Record& shown,
                                bool (*put)(Buffer&, const Record&), Read read)
{
    Record record;
    switch (monitor_common::RecheckAsk(unit, ipc, [&] { return read(record); })) {
    case monitor_common::RecheckAsked::kAnswered:
        break;
    case monitor_common::RecheckAsked::kRefused:
        // A refusal counts as another unit of the QVDF family, the same as a mismatch.
        return monitor_common::Recheck{monitor_common::Recheck::Found::kOtherUnit, program_common::kQvdfFamily};
    case monitor_common::RecheckAsked::kNoAnswer:
        return monitor_common::Recheck{monitor_common::Recheck::Found::kNoAnswer, {}};
    case monitor_common::RecheckAsked::kStopped:
        return monitor_common::Recheck{monitor_common::Recheck::Found::kStopped, {}};
    }
    // Only a record that was read in full reaches this comparison.
    if (SameRecord(record, shown, put))
        return monitor_common::Recheck::ShownUnit();
    return monitor_common::Recheck{monitor_common::Recheck::Found::kOtherUnit, program_common::kQvdfFamily};
}

bool Same(const monitor_common::Recheck& found) { return found.found == monitor_common::Recheck::Found::kShownUnit; }

} // namespace

monitor_common::Recheck RecheckUnitRecord(QvdUser& unit, monitor_common::CPolledIPC& ipc, const QvdfConfig& shown)
{
    return Compare(unit, ipc, shown.Unit, &PutUnitConfig, [&](UnitConfig& r) {
        if (!unit.ReadUnitConfig(kCommittedBank, r))
            return false;
        CleanConfigName(r.UnitName);
        return true;
    });
}

monitor_common::Recheck RecheckConfig(QvdUser& unit, monitor_common::CPolledIPC& ipc, const QvdfConfig& shown)
{
    monitor_common::Recheck found = RecheckUnitRecord(unit, ipc, shown);
    // Both panels are checked; each loop's condition ends the reading at the first result other
    // than kShownUnit, and that result is returned.
    for (uint8_t p = 0; p < 2 && Same(found); ++p) {
        const PanelBlock& block = shown.Panels[p];
        found = Compare(unit, ipc, block.Panel, &PutPanelConfig, [&](PanelConfig& r) {
            if (!unit.ReadPanelConfig(kCommittedBank, p, r))
                return false;
            CleanConfigName(r.PanelName);
            return true;
        });
        for (int i = 0; i < block.BreakersInUse() && Same(found); ++i)
            found = Compare(unit, ipc, block.Breakers[size_t(i)], &PutBreakerConfig, [&](BreakerConfig& r) {
                if (!unit.ReadBreakerConfig(kCommittedBank, p, uint8_t(i), r))
                    return false;
                CleanConfigName(r.Name);
                return true;
            });
        for (int j = 0; j < block.SubfeedsInUse() && Same(found); ++j)
            found = Compare(unit, ipc, block.Subfeeds[size_t(j)], &PutSubfeedConfig, [&](SubfeedConfig& r) {
                if (!unit.ReadSubfeedConfig(kCommittedBank, p, uint8_t(j), r))
                    return false;
                CleanConfigName(r.Name);
                return true;
            });
    }
    // CT records carry no name, so they are compared as read.
    for (int c = 0; c < kCtCount && Same(found); ++c)
        found = Compare(unit, ipc, shown.Cts[size_t(c)], &PutCtConfig,
                        [&](CtConfig& r) { return unit.ReadCtConfig(kCommittedBank, uint8_t(c), r); });
    return found;
}

} // namespace qvd_monitor
