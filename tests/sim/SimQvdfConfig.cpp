// Loading and reading back the simulated unit's configuration through the
// record forms of the QVD access layer.
#include "SimQvdf.h"

#include "Buffer.h"
#include "QvdfConfig.h"
#include "RecordDispatch.h"

namespace {

// Records are written and read back in schema 5's form only, whatever SetSchemaVersion later sets
// for replies.
constexpr int kSchema = 5;

// Writes one record into a 4000-byte buffer and returns the bytes from its start up to its
// readable count; the casts at the call sites give the template a single function type to deduce
// Record from.
template <typename Record>
std::vector<uint8_t> Bytes(bool (*put)(int, Buffer&, const Record&), const Record& record)
{
    Buffer out(4000);
    put(kSchema, out, record);
    return std::vector<uint8_t>(out.ReadAt(0), out.ReadAt(0) + out.Readable());
}

template <typename Record>
bool Parse(bool (*get)(int, Buffer&, Record&), const std::vector<uint8_t>& bytes, Record& record)
{
    // An empty vector is how RecordOf reports a missing record, so a missing record fails here
    // without calling get.
    if (bytes.empty())
        return false;
    Buffer in(bytes.data(), int(bytes.size()));
    // A record with bytes left over after get also fails, so a record of another length does not
    // read back as a match.
    return get(kSchema, in, record) && in.AtEnd();
}

} // namespace

void SimQvdf::LoadConfig(const QvdfConfig& config)
{
    using PutUnit = bool (*)(int, Buffer&, const UnitConfig&);
    using PutPanel = bool (*)(int, Buffer&, const PanelConfig&);
    using PutSubfeed = bool (*)(int, Buffer&, const SubfeedConfig&);
    // The unit record and every CT record are keyed under panel 0.
    SetRecord(kUnit, 0, 0, Bytes(PutUnit(PutUnitRecord), config.Unit));
    for (int p = 0; p < 2; ++p) {
        const PanelBlock& block = config.Panels[size_t(p)];
        SetRecord(kPanel, p, 0, Bytes(PutPanel(PutPanelRecord), block.Panel));
        // All kMaxBreakers and kMaxSubfeeds slots are stored whatever the counts say; the counts
        // go only to the energy reply below.
        for (int j = 0; j < kMaxBreakers; ++j)
            SetRecord(kBreaker, p, j, Bytes(PutBreakerRecord, block.Breakers[size_t(j)]));
        for (int j = 0; j < kMaxSubfeeds; ++j)
            SetRecord(kSubfeed, p, j, Bytes(PutSubfeed(PutSubfeedRecord), block.Subfeeds[size_t(j)]));
        SetEnergyCounts(p, block.Panel.BreakerCnt, block.Panel.SubfeedCnt);
    }
    for (int c = 0; c < kCtCount; ++c)
        SetRecord(kCt, 0, c, Bytes(PutCtRecord, config.Cts[size_t(c)]));
}

bool SimQvdf::ConfigOf(const Records& records, QvdfConfig& config) const
{
    using GetUnit = bool (*)(int, Buffer&, UnitConfig&);
    using GetPanel = bool (*)(int, Buffer&, PanelConfig&);
    using GetSubfeed = bool (*)(int, Buffer&, SubfeedConfig&);
    // Checking stops at the first failure, since each loop condition tests ok.
    bool ok = Parse(GetUnit(GetUnitRecord), RecordOf(records, kUnit, 0, 0), config.Unit);
    for (int p = 0; p < 2 && ok; ++p) {
        PanelBlock& block = config.Panels[size_t(p)];
        ok = Parse(GetPanel(GetPanelRecord), RecordOf(records, kPanel, p, 0), block.Panel);
        // The panel record is parsed first because the counts of records in use come from it;
        // slots past them are neither read nor changed in config.
        for (int j = 0; ok && j < block.BreakersInUse(); ++j)
            ok = Parse(GetBreakerRecord, RecordOf(records, kBreaker, p, j), block.Breakers[size_t(j)]);
        for (int j = 0; ok && j < block.SubfeedsInUse(); ++j)
            ok = Parse(GetSubfeed(GetSubfeedRecord), RecordOf(records, kSubfeed, p, j), block.Subfeeds[size_t(j)]);
    }
    for (int c = 0; c < kCtCount && ok; ++c)
        ok = Parse(GetCtRecord, RecordOf(records, kCt, 0, c), config.Cts[size_t(c)]);
    return ok;
}

bool SimQvdf::CommittedConfig(QvdfConfig& config) const { return ConfigOf(committed_, config); }

bool SimQvdf::StagedConfig(QvdfConfig& config) const { return ConfigOf(staged_, config); }
