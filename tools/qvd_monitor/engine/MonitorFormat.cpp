/*
 * Turns stored readings and configuration into the monitor window's texts, status images and field
 * colours. Every CT lookup goes through CtOf, which returns null for a number past the table, and
 * the caller then shows a placeholder or zero. Alarm tests go through PickAlarm, which takes the
 * raw, filtered or latched byte of an AlarmState for the chosen view; any non-zero byte counts as
 * active. The image functions test staleness first, then alarms, then warnings, then load.
 */
#include "MonitorFormat.h"

#include "FormatStr.h"

namespace qvd_monitor {

namespace {

// V-THD and V-CF are judged against the phase's line-to-neutral voltage, so a phase under 10 V
// shows "----" for both.
constexpr double kMinVoltsForShape = 10.0; // below this V-THD and V-CF mean nothing
// The comparison is float against the float LoadPercent, so a load of exactly 0.04 is Idle and any
// load above it is Load.
constexpr float kBreakerIdleLoad = 0.04f;  // the unit's own float: a load of exactly 0.04 is idle
// "---" fills the breaker list's current columns, and "----" fills the main readings fields.
const char kNone2[] = "---";
const char kNone4[] = "----";

bool Active(const AlarmState& state, AlarmView view) { return PickAlarm(state, view) != 0; }

// The I-RMS of ct, 0 without one.
double IRmsOf(const ReadingsStore::CtTable& cts, unsigned ct)
{
    const CtReadings* c = CtOf(cts, ct);
    return c ? c->IRms : 0.0;
}

} // namespace

const CtReadings* CtOf(const ReadingsStore::CtTable& cts, unsigned ct)
{
    // Any ct at or past the table size gives null, so a CT number from the unit can never index
    // outside the table.
    if (ct >= cts.size())
        return nullptr;
    return &cts[ct];
}

std::string FormatCurrent(double v)
{
    // The thresholds test the unrounded value, so 9.99996 takes this branch and prints as
    // "10.0000", not "10.000".
    if (v < 10)
        return FormatStr("%.4lf", v);
    if (v < 100)
        return FormatStr("%.3lf", v);
    if (v < 1000)
        return FormatStr("%.2lf", v);
    if (v < 10000)
        return FormatStr("%.1lf", v);
    return FormatStr("%.0lf", v);
}

uint8_t PickAlarm(const AlarmState& state, AlarmView view)
{
    switch (view) {
    case AlarmView::Raw:
        return state.Raw;
    case AlarmView::Filtered:
        return state.Filtered;
    case AlarmView::Latched:
        return state.Latched;
    }
    // This line is reached only with a view outside the enum, which counts as no alarm.
    return 0;
}

MainReadingsTexts FormatMainReadings(const SubfeedConfig& mainFeed, const PanelReadings& r,
                                     const ReadingsStore::CtTable& cts)
{
    MainReadingsTexts t;
    for (int k = 0; k < PanelReadings::kPhases; ++k) {
        PhaseTexts& p = t.Phases[size_t(k)];
        // Main-feed CT slots 0 to 2 are the phases. A missing CT shows zero current and "----" for
        // the current-based values, while the voltages still come from the panel readings.
        const CtReadings* c = CtOf(cts, mainFeed.Ct[size_t(k)]);
        if (!c) {
            p.IRms = "0.0 A";
            p.IPct = "0.0 %";
            p.IThd = p.ICf = p.Power = p.Va = p.Pf = kNone4;
        } else {
            p.IRms = FormatStr("%.1lf A", double(c->IRms));
            // The load percentage is against the main feed's rating, so 150 A on a 200 A rating
            // gives "75.0 %". A rating of 0 gives "----" instead of dividing by zero.
            p.IPct = mainFeed.Rating ? FormatStr("%.1lf %%", c->IRms * 100.0 / mainFeed.Rating) : kNone4;
            // THD is stored as a fraction, so 0.053 shows as "5.3 %".
            p.IThd = FormatStr("%.1lf %%", c->IThd * 100.0);
            p.ICf = FormatStr("%.2lf", double(c->ICrestFactor));
            // Watts are shown in kW, so 12345 W shows as "12.3 kW".
            p.Power = FormatStr("%.1lf kW", c->Watts / 1000.0);
            p.Va = FormatStr("%.1lf kVA", c->VoltAmps / 1000.0);
            p.Pf = FormatStr("%.2lf", double(c->PowerFactor));
        }
        p.Vll = FormatStr("%.1lf V", double(r.Vll[k]));
        p.Vln = FormatStr("%.1lf V", double(r.Vln[k]));
        if (r.Vln[k] < kMinVoltsForShape) {
            p.VThd = p.VCf = kNone4;
        } else {
            p.VThd = FormatStr("%.1lf %%", r.VThd[k] * 100.0);
            p.VCf = FormatStr("%.2lf", double(r.VCrestFactor[k]));
        }
    }
    // Neutral is CT slot 3. Ground is the sum of the two ground CTs in slots 4 and 5, and a
    // missing CT adds 0.
    t.Neutral = FormatStr("%.1lf A", IRmsOf(cts, mainFeed.Ct[3]));
    t.Ground = FormatStr("%.1lf A", IRmsOf(cts, mainFeed.Ct[4]) + IRmsOf(cts, mainFeed.Ct[5]));
    t.PanelKwh = FormatStr("%.3lf kWH", double(r.Kwh));
    // The totals come from the panel's main-feed readings, not from adding up the three phases.
    t.TotalPower = FormatStr("%.1lf kW", r.MainFeed.Watts / 1000.0);
    t.TotalVa = FormatStr("%.1lf kVA", r.MainFeed.VoltAmps / 1000.0);
    t.TotalPf = FormatStr("%.2lf", double(r.MainFeed.PowerFactor));
    return t;
}

BreakerRowTexts FormatBreakerRow(const BreakerConfig& b, const BranchReadings& r, const ReadingsStore::CtTable& cts)
{
    BreakerRowTexts t;
    t[0] = b.Name;
    t[1] = FormatStr(" %d-Pole %d A", b.Poles, b.Rating);
    t[2] = FormatStr("%.1lf %%", double(r.LoadPercent));
    for (unsigned k = 0; k < unsigned(kBreakerPoles); ++k) {
        // Only the first b.Poles columns look up a CT. A 1-pole breaker shows "---" in the other
        // two current columns, as does a pole whose CT number is past the table.
        const CtReadings* c = k < b.Poles ? CtOf(cts, b.Ct[k]) : nullptr;
        t[3 + k] = c ? FormatCurrent(c->IRms) : kNone2;
    }
    // Columns 6 to 9 take power, VA, power factor and kWh from the breaker's own readings, not
    // from its CTs.
    t[6] = FormatStr("%.0lf W", double(r.Watts));
    t[7] = FormatStr("%.0lf VA", double(r.VoltAmps));
    t[8] = FormatStr("%.2lf", double(r.PowerFactor));
    t[9] = FormatStr("%.3lf", double(r.Kwh));
    return t;
}

SubfeedRowTexts FormatSubfeedRow(const SubfeedConfig& s, const BranchReadings& r, const ReadingsStore::CtTable& cts)
{
    SubfeedRowTexts t;
    t[0] = s.Name;
    t[1] = FormatStr("%d A", s.Rating);
    t[2] = FormatStr("%.1lf %%", double(r.LoadPercent));
    // X, Y, Z, N and the first ground CT; the second ground CT is not listed.
    for (size_t k = 0; k < 5; ++k)
        t[3 + k] = FormatCurrent(IRmsOf(cts, s.Ct[k]));
    // The subfeed's totals start at column 8, after the five current columns.
    t[8] = FormatStr("%.0lf W", double(r.Watts));
    t[9] = FormatStr("%.0lf VA", double(r.VoltAmps));
    t[10] = FormatStr("%.2lf", double(r.PowerFactor));
    t[11] = FormatStr("%.3lf", double(r.Kwh));
    return t;
}

StatusImage BreakerImage(const BranchReadings& r, AlarmView view, bool stale)
{
    // Staleness is tested before the alarm bytes, so alarms from before the silence are not shown
    // as current.
    if (stale)
        return StatusImage::Stale;
    // Alarms: [0] over-current alarm, [1] over-current warning, [2] under-current alarm.
    if (Active(r.Alarms[0], view) || Active(r.Alarms[2], view))
        return StatusImage::Alarm;
    if (Active(r.Alarms[1], view))
        return StatusImage::Warning;
    // For example, a load of 0.04 gives Idle and a load of 0.05 gives Load.
    return r.LoadPercent > kBreakerIdleLoad ? StatusImage::Load : StatusImage::Idle;
}

StatusImage SubfeedImage(const BranchReadings& r, AlarmView view, bool stale)
{
    if (stale)
        return StatusImage::Stale;
    // Alarms: [0] phase over-current alarm, [1] its warning, [2] neutral, [3] ground.
    if (Active(r.Alarms[0], view) || Active(r.Alarms[2], view) || Active(r.Alarms[3], view))
        return StatusImage::Alarm;
    if (Active(r.Alarms[1], view))
        return StatusImage::Warning;
    // Subfeeds use a strict test against zero, so any positive load gives Load. Neutral and ground
    // alarms count as alarms here along with the phase alarm.
    return r.LoadPercent > 0.0f ? StatusImage::Load : StatusImage::Idle;
}

FieldColour PanelNameColour(const PanelReadings& r)
{
    // This colour takes no view: PanelFlags[0] alone decides, and Plain is the colour when it is
    // clear.
    return r.PanelFlags[0] ? FieldColour::Alarm : FieldColour::Plain;
}

FieldColour PhaseCurrentColour(const PanelReadings& r, AlarmView view)
{
    // The phase alarm is tested before the warning, so with both active the field is red.
    if (Active(r.MainFeed.Alarms[0], view))
        return FieldColour::Alarm;
    if (Active(r.MainFeed.Alarms[1], view))
        return FieldColour::Warning;
    return FieldColour::Default;
}

FieldColour GroundColour(const PanelReadings& r, AlarmView view)
{
    return Active(r.MainFeed.Alarms[3], view) ? FieldColour::Alarm : FieldColour::Default;
}

FieldColour NeutralColour(const PanelReadings& r, AlarmView view)
{
    return Active(r.MainFeed.Alarms[2], view) ? FieldColour::Alarm : FieldColour::Default;
}

FieldColour LineVoltageColour(const PanelReadings& r, AlarmView view)
{
    // Either of the first two panel alarms colours the line voltages red in the chosen view.
    return Active(r.PanelAlarms[0], view) || Active(r.PanelAlarms[1], view) ? FieldColour::Alarm : FieldColour::Default;
}

} // namespace qvd_monitor
