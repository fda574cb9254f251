// Moving a schema-3 configuration to and from a unit, record by record,
// through a unit access object built with schema 3.
#include "QvdUser.h"
#include "QvdfConfigV3.h"
#include "TransferProgress.h"

namespace {

constexpr int kMaxRetries = 100;
// Unit record, two panel records and the CT table.
constexpr int kFixedRecords = 1 + 2 + kCtCount;
// Held for each panel's breakers and subfeeds until its counts are known.
constexpr int kPanelAllowance = 50;

class Progress {
public:
    Progress(TransferProgress* sink, int total) : sink_(sink), total_(total) { Report(); }
    void Grow(int by) { total_ += by; }
    void Advance()
    {
        ++done_;
        Report();
    }

private:
    void Report()
    {
        if (sink_)
            sink_->Step(done_, total_);
    }

    TransferProgress* sink_;
    int total_;
    int done_ = 0;
};

// Up to retries requests in a row, without pause, until one succeeds.
template <typename Request>
bool Try(int retries, Request request)
{
    for (int i = 0; i < retries; ++i)
        if (request())
            return true;
    return false;
}

} // namespace

bool QvdfConfigV3::ReadFromUnit(QvdUser& user, int bank, int retries, TransferProgress* progress)
{
    if ((bank != 0 && bank != 1) || retries < 1 || retries > kMaxRetries)
        return false;
    const uint8_t b = uint8_t(bank);
    Progress done(progress, kFixedRecords + 2 * kPanelAllowance);

    if (!Try(retries, [&] { return user.ReadUnitConfig(b, Unit); }))
        return false;
    done.Advance();

    for (uint8_t p = 0; p < 2; ++p) {
        PanelBlockV3& block = Panels[p];
        // The counts come from the unit: the record is kept only once they
        // are known to fit the record arrays.
        PanelConfigV3 panel;
        if (!Try(retries, [&] { return user.ReadPanelConfig(b, p, panel); }))
            return false;
        if (panel.BreakerCnt > kMaxBreakersV3 || panel.SubfeedCnt > kMaxSubfeedsV3)
            return false;
        block.Panel = panel;
        done.Grow(panel.BreakerCnt + panel.SubfeedCnt - kPanelAllowance);
        done.Advance();

        for (unsigned j = 0; j < panel.BreakerCnt; ++j) {
            if (!Try(retries, [&] { return user.ReadBreakerConfig(b, p, uint8_t(j), block.Breakers[j]); }))
                return false;
            done.Advance();
        }
        for (unsigned j = 0; j < panel.SubfeedCnt; ++j) {
            if (!Try(retries, [&] { return user.ReadSubfeedConfig(b, p, uint8_t(j), block.Subfeeds[j]); }))
                return false;
            done.Advance();
        }
    }

    for (int c = 0; c < kCtCount; ++c) {
        if (!Try(retries, [&] { return user.ReadCtConfig(b, uint8_t(c), Cts[c]); }))
            return false;
        done.Advance();
    }
    return true;
}

bool QvdfConfigV3::WriteToUnit(QvdUser& user, int retries, TransferProgress* progress) const
{
    if (retries < 1 || retries > kMaxRetries)
        return false;
    // Refused before the first request, so the unit never holds part of a
    // configuration that cannot be written whole.
    int total = kFixedRecords;
    for (const PanelBlockV3& block : Panels) {
        if (!block.CountsFit())
            return false;
        total += block.Panel.BreakerCnt + block.Panel.SubfeedCnt;
    }
    Progress done(progress, total);

    if (!Try(retries, [&] { return user.WriteUnitConfig(Unit); }))
        return false;
    done.Advance();

    for (uint8_t p = 0; p < 2; ++p) {
        const PanelBlockV3& block = Panels[p];
        if (!Try(retries, [&] { return user.WritePanelConfig(p, block.Panel); }))
            return false;
        done.Advance();
        for (unsigned j = 0; j < block.Panel.BreakerCnt; ++j) {
            if (!Try(retries, [&] { return user.WriteBreakerConfig(p, uint8_t(j), block.Breakers[j]); }))
                return false;
            done.Advance();
        }
        for (unsigned j = 0; j < block.Panel.SubfeedCnt; ++j) {
            if (!Try(retries, [&] { return user.WriteSubfeedConfig(p, uint8_t(j), block.Subfeeds[j]); }))
                return false;
            done.Advance();
        }
    }

    for (int c = 0; c < kCtCount; ++c) {
        if (!Try(retries, [&] { return user.WriteCtConfig(uint8_t(c), Cts[c]); }))
            return false;
        done.Advance();
    }
    return true;
}
