#include "QvdfConfig.h"

void QvdfConfig::Dump(FILE* f, DumpLabels labels) const
{
    std::fprintf(f, "Schema Version: %u\n", 5u);
    std::fprintf(f, "\nUnit Configuration\n\n");
    Unit.Dump(f);
    for (int p = 0; p < 2; ++p) {
        const PanelBlock& block = Panels[p];
        std::fprintf(f, "\nPanel %c Configuration\n\n", p == 0 ? 'A' : 'B');
        block.Panel.Dump(f, labels);
        std::fprintf(f, "\n");
        // The counts line above shows a count past the record arrays as it
        // stands; the lists stop at the records the panel holds.
        for (int j = 0; j < block.BreakersInUse(); ++j) {
            std::fprintf(f, "Breaker #%2d: ", j + 1);
            block.Breakers[j].Dump(f);
        }
        std::fprintf(f, "\n");
        for (int j = 0; j < block.SubfeedsInUse(); ++j) {
            std::fprintf(f, "Subfeed #%2d:", j + 1);
            block.Subfeeds[j].Dump(f);
        }
    }
    std::fprintf(f, "\n");
    for (int c = 0; c < kCtCount; ++c) {
        std::fprintf(f, "CT #%3d: ", c + 1);
        Cts[c].Dump(f);
    }
}
