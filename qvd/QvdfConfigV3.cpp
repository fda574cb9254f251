/*
 * Serializes a schema-3 configuration to a byte buffer and back, and prints it as text.
 * SaveToBuffer writes the schema word and the unit record. Then, for each of the two panels, it
 * writes the panel record with every breaker and subfeed record of its arrays, and finally every
 * CT record. LoadFromBuffer reads the same order into a copy and assigns the copy to this object
 * only after the payload was consumed exactly. Save and Load pass file handling to SaveConfigFile
 * and LoadConfigFile. Dump prints the records the panel counts name.
 */
#include "QvdfConfigV3.h"

#include "Buffer.h"
#include "ConfigFileIo.h"

namespace {

constexpr unsigned kSchema = 3;

} // namespace

bool QvdfConfigV3::SaveToBuffer(Buffer& payload, ConfigFileResult* result) const
{
    // Counts are checked before the buffer is reset, so a refused save leaves payload as it was.
    for (const PanelBlockV3& block : Panels)
        if (!block.CountsFit())
            return RefuseConfigFile(result, ConfigFileResult::BadCounts);
    payload.Reset(0, 0);
    payload.PutU16(kSchema);
    PutUnitConfigV3(payload, Unit);
    for (const PanelBlockV3& block : Panels) {
        PutPanelConfigV3(payload, block.Panel);
        for (const BreakerConfig& b : block.Breakers)
            PutBreakerConfigV3(payload, b);
        for (const SubfeedConfigV3& s : block.Subfeeds)
            PutSubfeedConfigV3(payload, s);
    }
    for (const CtConfig& ct : Cts)
        PutCtConfigV3(payload, ct);
    // Write errors are checked once, after all records; a payload that did not fit is refused as
    // Overflow.
    if (payload.HasError())
        return RefuseConfigFile(result, ConfigFileResult::Overflow);
    return AcceptConfigFile(result);
}

bool QvdfConfigV3::LoadFromBuffer(Buffer& payload, ConfigFileResult* result)
{
    const unsigned schema = payload.GetU16();
    if (payload.HasError())
        return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
    if (schema != kSchema)
        return RefuseConfigFile(result, ConfigFileResult::BadSchema);
    // Read into a copy so that a refused file leaves this object as it was.
    QvdfConfigV3 loaded(*this);
    if (!GetUnitConfigV3(payload, loaded.Unit))
        return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
    for (PanelBlockV3& block : loaded.Panels) {
        if (!GetPanelConfigV3(payload, block.Panel))
            return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
        // The counts just read are only checked here; the loops below still read every record of
        // the arrays, whatever the counts say.
        if (!block.CountsFit())
            return RefuseConfigFile(result, ConfigFileResult::BadCounts);
        for (BreakerConfig& b : block.Breakers)
            if (!GetBreakerConfigV3(payload, b))
                return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
        for (SubfeedConfigV3& s : block.Subfeeds)
            if (!GetSubfeedConfigV3(payload, s))
                return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
    }
    for (CtConfig& ct : loaded.Cts)
        if (!GetCtConfigV3(payload, ct))
            return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
    // The payload must end right after the last CT record; leftover bytes refuse the file, and
    // this object stays unchanged.
    if (!payload.AtEnd())
        return RefuseConfigFile(result, ConfigFileResult::TrailingPayload);
    *this = loaded;
    return AcceptConfigFile(result);
}

bool QvdfConfigV3::Save(int fd, ConfigFileResult* result) const { return SaveConfigFile(*this, fd, result); }

bool QvdfConfigV3::Load(int fd, ConfigFileResult* result) { return LoadConfigFile(*this, fd, result); }

void QvdfConfigV3::Dump(FILE* f) const
{
    std::fprintf(f, "SchemaVersion: %u\n", kSchema);
    std::fprintf(f, "\nUnit Configuration\n\n");
    Unit.Dump(f);
    for (int p = 0; p < 2; ++p) {
        const PanelBlockV3& block = Panels[p];
        std::fprintf(f, "\nPanel %c Configuration\n\n", p == 0 ? 'A' : 'B');
        block.Panel.Dump(f);
        std::fprintf(f, "\n");
        // The lists stop at the records the panel holds, whatever the
        // counts say.
        const int breakers = block.Panel.BreakerCnt < kMaxBreakersV3 ? block.Panel.BreakerCnt : kMaxBreakersV3;
        for (int j = 0; j < breakers; ++j) {
            std::fprintf(f, "Breaker #%2d: ", j + 1);
            block.Breakers[j].DumpV3(f);
        }
        std::fprintf(f, "\n");
        const int subfeeds = block.Panel.SubfeedCnt < kMaxSubfeedsV3 ? block.Panel.SubfeedCnt : kMaxSubfeedsV3;
        for (int j = 0; j < subfeeds; ++j) {
            std::fprintf(f, "Subfeed #%2d:", j + 1);
            block.Subfeeds[j].Dump(f);
        }
    }
    std::fprintf(f, "\n");
    for (int c = 0; c < kCtCount; ++c) {
        std::fprintf(f, "CT #%3d: ", c + 1);
        Cts[c].DumpV3(f);
    }
}
