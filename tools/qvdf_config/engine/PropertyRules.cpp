/*
 * Holds the rules behind the breaker group's property fields. These are which rows are enabled or
 * typable for a selection type, how typed numbers are parsed and bounded, how a selected breaker,
 * subfeed or main feed is copied into BreakerFields and back, and which current setpoints are
 * accepted together. It also sets and detects the large-panel unit type by rewriting panel A's and
 * panel B's connector codes. LoadBreakerFields and StoreBreakerFields pick their record the same
 * way, from the selection type and index.
 */
#include "PropertyRules.h"

#include "PanelBlock.h"
#include "QvdfConfig.h"

#include <cctype>
#include <limits>

namespace qvdf_config {

namespace {

constexpr unsigned kWordMax = std::numeric_limits<uint16_t>::max();

bool IsPercent(BreakerField f)
{
    return f == BreakerField::OcAlarm || f == BreakerField::OcWarning || f == BreakerField::UcAlarm
        || f == BreakerField::NeutralAlarm;
}

// Codes 0 and 9 are the upward-counting connector types, and 1 and 10 the downward-counting ones.
bool Normal(uint16_t c) { return c == 0 || c == 9; }

bool Inverted(uint16_t c) { return c == 1 || c == 10; }

const char kAlarmRange[] = "Over Current Alarm Setpoint must be between 0 - 100%.";
const char kWarningRange[] = "Over Current Warning Setpoint must be between 0 - 95%.";
const char kUnderRange[] = "Under Current Alarm Setpoint must be between 0 - 90%.";
const char kAlarmOverWarning[] =
    "Over Current Alarm Setpoint must be at least 5% greater than the Over Current Warning Setpoint.";
const char kAlarmOverUnder[] =
    "Over Current Alarm Setpoint must be at least 10% greater than the Under Current Alarm Setpoint.";
const char kWarningOverUnder[] =
    "Over Current Warning Setpoint must be at least 5% greater than the Under Current Alarm Setpoint.";

SetpointCheck Fail(const char* message) { return SetpointCheck{false, message}; }

} // namespace

bool FieldEnabled(BreakerField field, int type)
{
    switch (field) {
    case BreakerField::Position:
        // The main feed has no position row; only a breaker has an under-current row, and only a
        // feed or subfeed has neutral and ground rows.
        return type != kSelectMainFeed;
    case BreakerField::UcAlarm:
        return type == kSelectBreaker;
    case BreakerField::NeutralAlarm:
    case BreakerField::GroundAlarm:
        return type == kSelectMainFeed || type == kSelectSubfeed;
    default:
        return true;
    }
}

bool FieldUnlocked(BreakerField field, int type)
{
    switch (field) {
    case BreakerField::Name:
        return type != kSelectMainFeed;
    case BreakerField::Position:
    case BreakerField::Poles:
        // Position and poles are never typable, and StoreBreakerFields never writes them for a
        // breaker.
        return false;
    case BreakerField::UcAlarm:
        return type == kSelectBreaker;
    case BreakerField::NeutralAlarm:
    case BreakerField::GroundAlarm:
        return type != kSelectBreaker;
    default:
        return true;
    }
}

unsigned FieldMaximum(BreakerField field) { return IsPercent(field) ? 200 : kWordMax; }

bool ParseUnsignedField(const std::string& text, unsigned maximum, unsigned& value)
{
    // Blanks are trimmed at both ends only, so a blank inside the digits makes the text fail as a
    // non-digit.
    size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (i == end)
        return false;
    unsigned long long v = 0;
    for (; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c))
            return false;
        v = v * 10 + (c - '0');
        // Stopping at the first digit that passes maximum keeps v small, so it cannot overflow.
        // For example, with maximum 200, "201" fails on its last digit, while " 42 " gives 42.
        if (v > maximum)
            return false;
    }
    value = unsigned(v);
    return true;
}

BreakerFields LoadBreakerFields(const PanelBlock& block, int type, int index)
{
    BreakerFields f;
    if (type == kSelectBreaker && index >= 0 && index < block.BreakersInUse()) {
        const BreakerConfig& b = block.Breakers[index];
        f.name = b.Name;
        f.position = block.PositionToSlot(b.Position);
        f.poles = b.Poles;
        f.rating = b.Rating;
        f.ocAlarm = b.OverCurrentAlarm;
        f.ocWarning = b.OverCurrentWarning;
        f.ucAlarm = b.UnderCurrentAlarm;
        f.hysteresis = b.Hysteresis;
        return f;
    }
    const SubfeedConfig* s = nullptr;
    if (type == kSelectMainFeed)
        s = &block.Panel.Mains.MainFeed;
    else if (type == kSelectSubfeed && index >= 0 && index < block.SubfeedsInUse())
        s = &block.Subfeeds[index];
    if (!s) {
        f.name = "No Breaker Selected";
        return f;
    }
    f.name = s->Name;
    // An auxiliary subfeed shows its stored position as it is, because only in-panel positions
    // have a slot number.
    f.position = s->Placement == SubfeedConfig::kInPanel ? block.PositionToSlot(s->Position) : s->Position;
    f.poles = s->Poles;
    f.rating = s->Rating;
    f.ocAlarm = s->OverCurrentAlarm;
    f.ocWarning = s->OverCurrentWarning;
    f.neutralAlarm = s->NeutralOverCurrent;
    f.groundAlarm = s->GroundOverCurrent;
    f.hysteresis = s->Hysteresis;
    return f;
}

bool StoreBreakerFields(PanelBlock& block, int type, int index, const BreakerFields& f)
{
    // Every value is checked before any field is written, so a failure leaves the record as it
    // was.
    const unsigned values[] = {f.position, f.rating,       f.ocAlarm,     f.ocWarning,
                               f.ucAlarm,  f.neutralAlarm, f.groundAlarm, f.hysteresis};
    for (unsigned v : values)
        if (v > kWordMax)
            return false;
    if (type == kSelectBreaker) {
        if (index < 0 || index >= block.BreakersInUse())
            return false;
        BreakerConfig& b = block.Breakers[index];
        b.Name = f.name;
        b.Rating = uint16_t(f.rating);
        b.OverCurrentAlarm = uint16_t(f.ocAlarm);
        b.OverCurrentWarning = uint16_t(f.ocWarning);
        b.UnderCurrentAlarm = uint16_t(f.ucAlarm);
        b.Hysteresis = uint16_t(f.hysteresis);
        return true;
    }
    SubfeedConfig* s = nullptr;
    if (type == kSelectMainFeed)
        s = &block.Panel.Mains.MainFeed;
    else if (type == kSelectSubfeed && index >= 0 && index < block.SubfeedsInUse())
        s = &block.Subfeeds[index];
    if (!s)
        return false;
    s->Name = f.name;
    // Only an in-panel subfeed takes a new position, converted back from its slot number; the
    // poles field is never written.
    if (s->Placement == SubfeedConfig::kInPanel)
        s->Position = uint16_t(block.SlotToPosition(f.position));
    s->Rating = uint16_t(f.rating);
    s->OverCurrentAlarm = uint16_t(f.ocAlarm);
    s->OverCurrentWarning = uint16_t(f.ocWarning);
    s->NeutralOverCurrent = uint16_t(f.neutralAlarm);
    s->GroundOverCurrent = uint16_t(f.groundAlarm);
    s->Hysteresis = uint16_t(f.hysteresis);
    return true;
}

SetpointCheck CheckCurrentSetpoints(int type, unsigned a, unsigned w, unsigned u)
{
    // A feed or subfeed has no under-current setpoint. A zero alarm or warning turns off the
    // spacing rule; for example, alarm 80 with warning 78 fails, and 80 with 75 passes.
    if (type == kSelectMainFeed || type == kSelectSubfeed) {
        if (a > 100)
            return Fail(kAlarmRange);
        if (w > 95)
            return Fail(kWarningRange);
        if (w == 0 || a == 0)
            return SetpointCheck{true, {}};
        if (a < w + 5)
            return Fail(kAlarmOverWarning);
        return SetpointCheck{true, {}};
    }
    if (type != kSelectBreaker)
        return SetpointCheck{};
    if (a > 100)
        return Fail(kAlarmRange);
    if (w > 95)
        return Fail(kWarningRange);
    if (u > 90)
        return Fail(kUnderRange);
    // With at most one nonzero setpoint there is nothing to compare, so the check passes. For
    // example, a = 0, w = 0, u = 50 passes.
    if ((a != 0) + (w != 0) + (u != 0) <= 1)
        return SetpointCheck{true, {}};
    // Without a warning, the alarm must be at least 10 above the under-current alarm; with all
    // three set, each adjacent pair must be 5 apart.
    if (w == 0)
        return a < u + 10 ? Fail(kAlarmOverUnder) : SetpointCheck{true, {}};
    if (a == 0)
        return w < u + 5 ? Fail(kWarningOverUnder) : SetpointCheck{true, {}};
    if (u == 0)
        return a < w + 5 ? Fail(kAlarmOverWarning) : SetpointCheck{true, {}};
    if (a < w + 5)
        return Fail(kAlarmOverWarning);
    if (w < u + 5)
        return Fail(kWarningOverUnder);
    return SetpointCheck{true, {}};
}

void ApplyUnitType(QvdfConfig& config, bool zy)
{
    PanelConfig& a = config.Panels[0].Panel;
    PanelConfig& b = config.Panels[1].Panel;
    if (zy) {
        a.LargePanelType = 1;
        a.LargePanelCtConnections = 1;
        // Each connector code is set from the old code. With zy, A's connector 2 becomes 0 when it
        // was 1 and 9 otherwise, and B's connector 1 becomes 1 when it was 0 and 10 otherwise,
        // which is the pattern DetectUnitType reports as ZY.
        a.Connector2Type = a.Connector2Type == 1 ? 0 : 9;
        b.Connector1Type = b.Connector1Type == 0 ? 1 : 10;
    } else {
        a.LargePanelType = 2;
        a.LargePanelCtConnections = 0;
        a.Connector2Type = a.Connector2Type == 0 ? 1 : 10;
        b.Connector1Type = b.Connector1Type == 1 ? 0 : 9;
    }
}

UnitTypeDetection DetectUnitType(QvdfConfig& config)
{
    static const char kUnknown[] =
        "The software could not detect your unit type based on this breaker configuration. Please verify the "
        "Unit Type setting at the top of the window.";
    PanelConfig& a = config.Panels[0].Panel;
    const PanelConfig& b = config.Panels[1].Panel;
    UnitTypeDetection d{0, UnitTypeDetection::kError, kUnknown};
    // Only when both panels use layout 1 can a pattern be recognised; any other mix leaves the
    // error result with type 0.
    if (a.Layout == 1 && b.Layout == 1) {
        if (Normal(a.Connector1Type) && Normal(a.Connector2Type) && Inverted(b.Connector1Type)
            && Inverted(b.Connector2Type)) {
            d = {1, UnitTypeDetection::kNone,
                 "The software has detected a ZY configuration. This can be changed using the Unit Type setting at "
                 "the top of the window."};
        } else if (Normal(a.Connector1Type) && Inverted(a.Connector2Type) && Normal(b.Connector1Type)
                   && Inverted(b.Connector2Type)) {
            d = {2, UnitTypeDetection::kInformation,
                 "The software has detected a Non-ZY PDU unit. This can be changed using the Unit Type setting at "
                 "the top of the window."};
        }
    }
    // The detected type, including 0 for an unrecognised pattern, always overwrites panel A's
    // LargePanelType.
    a.LargePanelType = uint16_t(d.type);
    return d;
}

} // namespace qvdf_config
