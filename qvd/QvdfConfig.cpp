/*
 * Answers questions about a loaded configuration. It tells whether panel A is large, judged only
 * by its PanelSize. It names a CT for display and counts how often a CT number is wired.
 * CountCtUses walks each panel's main feed, its breakers and subfeeds in use, and their CT slots.
 */
#include "QvdfConfig.h"

#include "CtPositionNames.h"

bool QvdfConfig::IsLargePanel() const { return Panels[0].Panel.PanelSize > 42; }

std::string QvdfConfig::CtDisplayName(unsigned ct) const
{
    const auto& names = CtPositionNames();
    if (ct == kNoCt)
        return "Not Connected";
    // Without cross configuration, both panels reuse the same position names. With it, each name
    // takes an A- or B- prefix.
    if (!Unit.CrossConfig)
        return names[ct % kCtsPerPanel];
    if (ct < unsigned(kCtsPerPanel))
        return "A-" + names[ct];
    // Numbers past the CT table name no place: they show as not configured,
    // like 118, the first number past it.
    const unsigned k = ct - kCtsPerPanel;
    return "B-" + names[k < names.size() ? k : names.size() - 1];
}

int QvdfConfig::CountCtUses(unsigned ct) const
{
    if (ct >= unsigned(kCtCount))
        return 0;
    int count = 0;
    for (const PanelBlock& block : Panels) {
        for (uint16_t c : block.Panel.Mains.MainFeed.Ct)
            count += c == ct;
        for (int i = 0; i < block.BreakersInUse(); ++i) {
            const BreakerConfig& b = block.Breakers[i];
            // Poles is clamped to kBreakerPoles, so a larger count reads no slot past the Ct
            // array.
            const int poles = b.Poles < kBreakerPoles ? b.Poles : kBreakerPoles;
            for (int j = 0; j < poles; ++j)
                count += b.Ct[j] == ct;
        }
        for (int i = 0; i < block.SubfeedsInUse(); ++i)
            for (uint16_t c : block.Subfeeds[i].Ct)
                count += c == ct;
    }
    return count;
}
