/*
 * Builds the readings text for both panels from one store snapshot and the configuration, and
 * writes that text or the configuration dump through WriteDumpFile. ReadingsDumpText runs
 * PanelSection for panel 0 and then panel 1. Each call appends three tables to the same string:
 * the main feed (one row per phase, then ground, neutral and totals), the breakers and the
 * subfeeds. CT readings are found through the CT numbers the configuration gives, so a CT that
 * CtOf does not find prints zeros or dashes instead of values.
 */
#include "ReadingsDump.h"

#include "FormatStr.h"
#include "MonitorFormat.h"

namespace qvd_monitor {

namespace {

// Appends one panel's three tables to out, each followed by an empty line; the breaker and subfeed
// rows come from r at the same index as their configuration entries in block.
void PanelSection(std::string& out, const PanelBlock& block, const PanelReadingsBlock& r,
                  const ReadingsStore::CtTable& cts)
{
    const SubfeedConfig& main = block.Panel.Mains.MainFeed;
    const PanelReadings& p = r.Panel;
    out += FormatStr("Panel Name, %s\n\n", QuoteCsv(block.Panel.PanelName));
    out += ",I-RMS,I-PCT,I-THD,I-CF,VLL-RMS,VLN-RMS,V-THD,V-CF,Power,VA,PF\n";
    for (int k = 0; k < PanelReadings::kPhases; ++k) {
        // The first kPhases CT slots of the main feed are its phase CTs; a null result means no
        // reading was found for that slot.
        const CtReadings* c = CtOf(cts, main.Ct[size_t(k)]);
        // Phase rows are labelled from 'X' upward, so k = 0, 1, 2 gives X, Y and Z.
        out += FormatStr("%c-Phase, ", char('X' + k));
        if (!c) {
            // With no CT, the current prints as zero and the three current ratios print as dashes,
            // so the row keeps its column count.
            out += "0.0 A, 0.0 %, ----, ----, ";
        } else {
            out += FormatStr("%.1lf A, ", double(c->IRms));
            // This is the load as a percent of the main rating, for example 120 A on a 400 A
            // rating gives "30.0 %"; a zero rating prints dashes instead of dividing.
            out += main.Rating ? FormatStr("%.1lf %%, ", c->IRms * 100.0 / main.Rating) : "----, ";
            out += FormatStr("%.1lf %%, ", c->IThd * 100.0);
            out += FormatStr("%.2lf, ", double(c->ICrestFactor));
        }
        out += FormatStr("%.1lf V, ", double(p.Vll[k]));
        out += FormatStr("%.1lf V, ", double(p.Vln[k]));
        // Under 10 V line-to-neutral, voltage THD and crest factor print as dashes.
        if (p.Vln[k] < 10.0f)
            out += "----, ----, ";
        else
            out += FormatStr("%.1lf %%, %.2lf, ", p.VThd[k] * 100.0, double(p.VCrestFactor[k]));
        if (!c)
            out += "----, ----, ----";
        else
            out += FormatStr("%.1lf kW, %.1lf kVA, %.2lf", c->Watts / 1000.0, c->VoltAmps / 1000.0,
                             double(c->PowerFactor));
        out += "\n";
    }
    // Slots 4 and 5 are read as the two ground CTs and slot 3 as neutral; the ground row sums
    // both, so 0.3 A and 0.2 A print "0.5 A", and a missing one counts as zero.
    const CtReadings* g1 = CtOf(cts, main.Ct[4]);
    const CtReadings* g2 = CtOf(cts, main.Ct[5]);
    const CtReadings* n = CtOf(cts, main.Ct[3]);
    out += FormatStr("Ground, %.1lf A,,,,,,,,--------,--------,--------\n",
                     (g1 ? g1->IRms : 0.0) + (g2 ? g2->IRms : 0.0));
    // The neutral row also carries the panel totals from p.MainFeed in the power columns.
    out += FormatStr("Neutral, %.1lf A,,,,,,,Total,", n ? double(n->IRms) : 0.0);
    out += FormatStr("%.1lf kW, %.1lf kVA, %.2lf\n\n", p.MainFeed.Watts / 1000.0, p.MainFeed.VoltAmps / 1000.0,
                     double(p.MainFeed.PowerFactor));

    out += "Branch No, Name, Type/Rating, Load, I1, I2, I3, Power, VA, PF, kWH\n";
    // Only the breakers in use get rows.
    for (int i = 0; i < block.BreakersInUse(); ++i) {
        const BreakerConfig& b = block.Breakers[size_t(i)];
        const BranchReadings& br = r.Breakers[i];
        out += FormatStr("%d,%s,\"%d-Pole %dA\"", i + 1, QuoteCsv(b.Name), b.Poles, b.Rating);
        out += FormatStr(",%.1lf %%", double(br.LoadPercent));
        for (unsigned k = 0; k < unsigned(kBreakerPoles); ++k) {
            // Every row has kBreakerPoles current columns so that they line up; poles beyond the
            // breaker's Poles print "---", so a 2-pole breaker shows I1, I2 and "---".
            const CtReadings* c = k < b.Poles ? CtOf(cts, b.Ct[k]) : nullptr;
            out += "," + (c ? FormatCurrent(c->IRms) : std::string("---"));
        }
        out += FormatStr(",%.0lf W,%.0lf VA,%.2lf,%.3lf\n", double(br.Watts), double(br.VoltAmps),
                         double(br.PowerFactor), double(br.Kwh));
    }
    out += "\n";

    out += "Subfeed No, Name, Rating, Load, Ix, Iy, Iz, In, Ig, Power, VA, PF, kWH\n";
    for (int j = 0; j < block.SubfeedsInUse(); ++j) {
        const SubfeedConfig& s = block.Subfeeds[size_t(j)];
        const BranchReadings& sr = r.Subfeeds[j];
        out += FormatStr("%d,%s,%dA", j + 1, QuoteCsv(s.Name), s.Rating);
        out += FormatStr(",%.1lf %%", double(sr.LoadPercent));
        // The five CT slots fill the Ix, Iy, Iz, In and Ig columns; a CT that is not found prints
        // as zero current, not as dashes.
        for (size_t k = 0; k < 5; ++k) {
            const CtReadings* c = CtOf(cts, s.Ct[k]);
            out += "," + FormatCurrent(c ? c->IRms : 0.0);
        }
        out += FormatStr(",%.0lf W,%.0lf VA,%.2lf,%.3lf\n", double(sr.Watts), double(sr.VoltAmps),
                         double(sr.PowerFactor), double(sr.Kwh));
    }
    out += "\n";
}

} // namespace

std::string ReadingsDumpText(const QvdfConfig& config, const ReadingsStore::Snapshot& readings)
{
    std::string out;
    for (size_t p = 0; p < 2; ++p)
        PanelSection(out, config.Panels[p], readings.Panels[p], readings.Cts);
    return out;
}

DumpFileResult WriteReadingsDump(const std::string& path, const QvdfConfig& config,
                                 const ReadingsStore::Snapshot& readings, const std::string& note)
{
    const std::string text = ReadingsDumpText(config, readings);
    // A note that is not empty is placed before the readings, with an empty line between them.
    return WriteDumpFile(path, note.empty() ? text : note + "\n\n" + text);
}

DumpFileResult WriteConfigurationDump(const std::string& path, const QvdfConfig& config)
{
    // The configuration writes itself to the open file through the callback.
    return WriteDumpFile(path, [&](FILE* f) { config.Dump(f); });
}

} // namespace qvd_monitor
