/*
 * Edits the breaker and subfeed tables of one panel in a QvdfConfig. Each table keeps its records
 * packed at the front and in slot order, and BreakerCnt or SubfeedCnt is updated with it. A
 * breaker add finds each pole's CT through BreakerPoleCt, which maps a panel position to a CT
 * number from the panel size, layout and connector types. A subfeed add takes a free five-CT group
 * from kGroups, among the groups the panel's UnitKind allows, and sets up those CT records. Every
 * check of an add runs before anything is written, and a successful add ends with Correct; a
 * delete releases the record's CTs before closing the gap.
 */
#include "PanelEdits.h"

#include "FormatStr.h"
#include "QvdfConfig.h"

#include <algorithm>

namespace qvdf_config {

namespace {

// Connector type codes 1 and 10 count CTs downward from the connector's far end; any other code
// counts upward.
bool Reversed(uint16_t code) { return code == 1 || code == 10; }

// A size of 0, or one above kPanelPositions, is treated as a full panel, so later range checks
// never run past the position table.
int BoundedSize(const PanelConfig& p)
{
    return p.PanelSize == 0 || p.PanelSize > kPanelPositions ? kPanelPositions : p.PanelSize;
}

// The correction after an add mends what the new record implies (a new
// breaker pole's CT takes the voltage of its phase); it is kept silently.
void Correct(QvdfConfig& config) { config.Validate(true, nullptr, nullptr); }

// Positions index first .. first + count - 1 hold no breaker pole and no
// in-panel subfeed.
bool PositionsFree(const PanelBlock& block, int first, int count)
{
    // q is a 0-based position index, while CountCovering takes the 1-based stored position, hence
    // q + 1.
    for (int q = first; q < first + count; ++q)
        if (block.CountCovering(unsigned(q + 1)) > 0)
            return false;
    return true;
}

// Auxiliary positions are stored 1-based, like panel positions, so index d matches a stored
// Position of d + 1.
bool AuxPositionFree(const PanelBlock& block, int d)
{
    for (int i = 0; i < block.SubfeedsInUse(); ++i) {
        const SubfeedConfig& s = block.Subfeeds[i];
        if (s.Placement == SubfeedConfig::kAuxiliary && s.Position == d + 1)
            return false;
    }
    return true;
}

// Setting VoltageIndex 7 is how a CT is released here; the caller's reference is then set to
// kNoCt, so freeing the same field twice does nothing.
void FreeCt(QvdfConfig& config, uint16_t& ct)
{
    if (ct == kNoCt)
        return;
    // Numbers past the table name no record to release.
    if (ct < kCtCount)
        config.Cts[ct].VoltageIndex = 7;
    ct = kNoCt;
}

// The first count records are in use: these keep them packed.
template <typename Records, typename Record>
void InsertAt(Records& records, int count, int at, const Record& record)
{
    // Shifts records at .. count - 1 up one place to open a gap at at; the table must have room
    // for count + 1 records, which the callers check against kMaxBreakers or kMaxSubfeeds first.
    std::move_backward(records.begin() + at, records.begin() + count, records.begin() + count + 1);
    records[at] = record;
}

// Closes the gap at index and resets the last used record, so every record past the new count
// stays in its reset state.
template <typename Records>
void RemoveAt(Records& records, int count, int index)
{
    std::move(records.begin() + index + 1, records.begin() + count, records.begin() + index);
    records[count - 1].Reset();
}

// Each row holds the five CT numbers of one subfeed group, in the order X, Y, Z, N, G that
// AddSubfeed relies on: the first three are set up as phases, the fourth as neutral and the fifth
// as ground.
constexpr std::array<std::array<uint16_t, 5>, 19> kGroups{{
    {{47, 48, 49, 50, 51}},  {{106, 107, 108, 109, 110}}, {{111, 112, 113, 52, 53}}, {{5, 6, 7, 8, 39}},
    {{9, 10, 11, 12, 40}},   {{13, 14, 15, 16, 41}},      {{17, 18, 19, 20, 42}},    {{21, 22, 23, 24, 43}},
    {{25, 26, 27, 28, 44}},  {{29, 30, 31, 32, 45}},      {{33, 34, 35, 36, 46}},    {{64, 65, 66, 67, 98}},
    {{68, 69, 70, 71, 99}},  {{72, 73, 74, 75, 100}},     {{76, 77, 78, 79, 101}},   {{80, 81, 82, 83, 102}},
    {{84, 85, 86, 87, 103}}, {{88, 89, 90, 91, 104}},     {{92, 93, 94, 95, 105}},
}};

// Bit g: group g allowed for the kind.
constexpr uint32_t Range(int from, int to) { return ((1u << (to + 1)) - 1) & ~((1u << from) - 1); }
// Indexed by UnitKind. For example, Range(3, 10) is 0x7FF & ~0x7 = 0x7F8, which allows groups 3
// through 10. Kind 9 allows no group, so it offers no subfeed.
constexpr uint32_t kKindGroups[10] = {
    Range(0, 0),  Range(1, 1),  Range(0, 2),   Range(3, 10), Range(11, 18),
    Range(3, 18), Range(3, 10), Range(11, 18), Range(3, 18), 0,
};

} // namespace

// Panel 1's CTs begin kCtsPerPanel after panel 0's.
unsigned BreakerPoleCt(const QvdfConfig& config, int panel, int d, int j)
{
    const PanelConfig& p = config.Panels[panel].Panel;
    const PanelConfig& a = config.Panels[0].Panel;
    const PanelConfig& b = config.Panels[1].Panel;
    const int n = BoundedSize(p), half = (n + 1) / 2;
    const int base = panel == 0 ? 0 : kCtsPerPanel;
    int e0 = d;
    // With layout 1, the second column is shifted as if the panel had the full 42 or 84 positions.
    // For example, with n = 30 (half 15), d = 15 gives e0 = 15 + (42 - 30) / 2 = 21.
    if (p.Layout == 1 && d >= half) {
        const int m = n <= 42 ? 42 : 84;
        e0 = d + (m - n) / 2;
    }
    // The bands are e 0..20 on connector 1 and 21..41 on connector 2. For example, e = 3 gives
    // base + 8, or base + 22 when connector 1 is reversed. On a panel of more than 42 positions,
    // the numbers from e = 21 on are absolute; which of panel A's connector 2 and panel B's
    // connector 1 serves each band follows LargePanelCtConnections.
    const int e = e0 + j;
    const bool straight = a.LargePanelCtConnections == 0;
    int ct;
    if (e <= 20)
        ct = Reversed(p.Connector1Type) ? base + 25 - e : base + e + 5;
    else if (e <= 41 && n <= 42)
        ct = Reversed(p.Connector2Type) ? base + 67 - e : base + e + 5;
    else if (e <= 41)
        ct = straight ? (Reversed(a.Connector2Type) ? 67 - e : e + 5) : (Reversed(b.Connector1Type) ? 105 - e : e + 43);
    else if (e <= 62)
        ct = straight ? (Reversed(b.Connector1Type) ? 126 - e : e + 22)
                      : (Reversed(a.Connector2Type) ? 88 - e : e - 16);
    else
        ct = Reversed(b.Connector2Type) ? 168 - e : e + 22;
    // A negative result maps to kCtCount, which callers read as "no CT".
    return ct < 0 ? unsigned(kCtCount) : unsigned(ct);
}

AddResult AddBreaker(QvdfConfig& config, int panel, unsigned slotNumber, int poles, int d)
{
    static const char* const kOps[] = {"OnAddBreakerOne()", "OnAddBreakerTwo()", "OnAddBreakerThree()"};
    AddResult result;
    if (panel < 0 || panel > 1 || poles < 1 || poles > 3) {
        result.message = "AddBreaker(): Invalid arguments";
        return result;
    }
    if (config.IsLargePanel() && config.Panels[0].Panel.LargePanelType == 0) {
        result.message = std::string(kOps[poles - 1])
            + ": Unit Type Unknown, please select a unit type before adding a breaker.";
        return result;
    }
    PanelBlock& block = config.Panels[panel];
    if (block.BreakersInUse() >= kMaxBreakers) {
        result.message = "Cannot add breaker: the panel already holds 84 breakers";
        return result;
    }
    const int n = BoundedSize(block.Panel);
    if (d < 0 || d + poles > n || !PositionsFree(block, d, poles)) {
        result.message = "Cannot add breaker: its positions are not free";
        return result;
    }
    const int count = block.BreakersInUse();
    int at = 0;
    // A new record goes after any record whose slot number is equal or lower, so records with
    // equal slots keep the order in which they were added.
    while (at < count && block.PositionToSlot(block.Breakers[at].Position) <= slotNumber)
        ++at;

    BreakerConfig record;
    record.Name = FormatStr("BREAKER #%02d", slotNumber);
    record.Rating = 20;
    record.Position = uint16_t(d + 1);
    record.Poles = uint16_t(poles);
    record.OverCurrentAlarm = 80;
    record.OverCurrentWarning = 75;
    record.UnderCurrentAlarm = 0;
    record.Hysteresis = 5;
    record.Ct = {{uint16_t(kNoCt), uint16_t(kNoCt), uint16_t(kNoCt)}};
    // Every pole's CT is checked before the insert, so a refusal leaves the table and the CTs
    // untouched.
    for (int j = 0; j < poles; ++j) {
        const unsigned ct = BreakerPoleCt(config, panel, d, j);
        if (ct >= unsigned(kCtCount)) {
            result.message = FormatStr("Cannot add breaker: no CT serves slot %u",
                                       block.PositionToSlot(unsigned(d + j + 1)));
            return result;
        }
        if (config.CountCtUses(ct) > 0) {
            result.message = FormatStr("Cannot add breaker: CT '%s' is already in use", config.CtDisplayName(ct));
            return result;
        }
        record.Ct[j] = uint16_t(ct);
    }
    InsertAt(block.Breakers, count, at, record);
    block.Panel.BreakerCnt = uint16_t(count + 1);
    result.index = at;
    Correct(config);
    return result;
}

bool DeleteBreaker(QvdfConfig& config, int panel, int index)
{
    if (panel < 0 || panel > 1)
        return false;
    PanelBlock& block = config.Panels[panel];
    const int count = block.BreakersInUse();
    if (index < 0 || index >= count)
        return false;
    BreakerConfig& b = block.Breakers[index];
    // The pole count is capped at kBreakerPoles, so a stored Poles value above that cannot index
    // past Ct.
    for (int j = 0; j < std::min<int>(b.Poles, kBreakerPoles); ++j)
        FreeCt(config, b.Ct[j]);
    RemoveAt(block.Breakers, count, index);
    block.Panel.BreakerCnt = uint16_t(count - 1);
    return true;
}

bool DeleteSubfeed(QvdfConfig& config, int panel, int index)
{
    if (panel < 0 || panel > 1)
        return false;
    PanelBlock& block = config.Panels[panel];
    const int count = block.SubfeedsInUse();
    if (index < 0 || index >= count)
        return false;
    for (uint16_t& ct : block.Subfeeds[index].Ct)
        FreeCt(config, ct);
    RemoveAt(block.Subfeeds, count, index);
    block.Panel.SubfeedCnt = uint16_t(count - 1);
    return true;
}

// In a cross configuration, the board pairs (0, 1), (2, 2), (3, 3) and (4, 4) give the shared
// kinds 2, 5 and 8 for both panels; any other case falls back to the panel's own board.
int UnitKind(const QvdfConfig& config, int panel)
{
    const uint16_t a = config.Panels[0].Panel.MainBoardType;
    const uint16_t b = config.Panels[1].Panel.MainBoardType;
    if (config.Unit.CrossConfig) {
        if (a == 0 && b == 1)
            return 2;
        if (a == 2 && b == 2)
            return 5;
        if ((a == 3 && b == 3) || (a == 4 && b == 4))
            return 8;
    }
    switch (panel == 0 ? a : b) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return panel == 0 ? 3 : 4;
    case 3:
    case 4:
        return panel == 0 ? 6 : 7;
    default:
        return 9;
    }
}

const std::array<uint16_t, 5>& SubfeedCtGroup(int group)
{
    // An out-of-range group is clamped to the first or last row rather than rejected.
    return kGroups[std::clamp(group, 0, int(kGroups.size()) - 1)];
}

bool SubfeedGroupAllowed(int kind, int group)
{
    if (kind < 0 || kind >= 10 || group < 0 || group >= 19)
        return false;
    return (kKindGroups[kind] >> group) & 1u;
}

bool IsCtGroupFree(const QvdfConfig& config, int group)
{
    for (uint16_t ct : SubfeedCtGroup(group))
        if (config.CountCtUses(ct) != 0)
            return false;
    return true;
}

SubfeedOffer OfferSubfeeds(const QvdfConfig& config, int panel)
{
    SubfeedOffer offer;
    offer.kind = UnitKind(config, panel);
    // Bit i of mask refers to groups[i], the i-th allowed group, not to group number i. For
    // example, kind 1 allows only group 1, so groups is {1}, and mask is 1 when that group's CTs
    // are unused.
    for (int g = 0; g < 19; ++g) {
        if (!SubfeedGroupAllowed(offer.kind, g))
            continue;
        if (IsCtGroupFree(config, g))
            offer.mask |= 1u << offer.groups.size();
        offer.groups.push_back(g);
    }
    return offer;
}

bool CanAddSubfeed(const QvdfConfig& config, int panel) { return OfferSubfeeds(config, panel).mask != 0; }

unsigned SubfeedSizeRating(int size)
{
    static const unsigned kRatings[] = {100, 225, 250, 400};
    return size >= 0 && size < 4 ? kRatings[size] : 0;
}

int InsertSubfeed(QvdfConfig& config, int panel, const SubfeedConfig& record)
{
    PanelBlock& block = config.Panels[panel];
    const int count = block.SubfeedsInUse();
    if (count >= kMaxSubfeeds)
        return -1;
    // The sort key is the slot number for in-panel records and the stored auxiliary position for
    // the others; records are ordered first by Placement.
    auto key = [&](const SubfeedConfig& s) {
        return s.Placement == SubfeedConfig::kInPanel ? block.PositionToSlot(s.Position) : unsigned(s.Position);
    };
    int at = 0;
    for (; at < count; ++at) {
        const SubfeedConfig& s = block.Subfeeds[at];
        if (record.Placement < s.Placement || (record.Placement == s.Placement && key(record) < key(s)))
            break;
    }
    InsertAt(block.Subfeeds, count, at, record);
    block.Panel.SubfeedCnt = uint16_t(count + 1);
    return at;
}

AddResult AddSubfeed(QvdfConfig& config, int panel, int placement, int d, int choice, int size)
{
    AddResult result;
    if (panel < 0 || panel > 1)
        return result;
    const SubfeedOffer offer = OfferSubfeeds(config, panel);
    // A choice that is not offered, or whose group is in use, returns with an empty message.
    if (choice < 0 || choice >= int(offer.groups.size()) || !(offer.mask >> choice & 1u) || size < 0 || size > 3)
        return result;
    PanelBlock& block = config.Panels[panel];
    if (block.SubfeedsInUse() >= kMaxSubfeeds) {
        result.message = "Cannot add subfeed: the panel already holds 16 subfeeds";
        return result;
    }
    const bool inPanel = placement == SubfeedConfig::kInPanel;
    // An in-panel subfeed spans three consecutive positions; an auxiliary one takes a single
    // auxiliary position.
    const bool free = inPanel
        ? d >= 0 && d + 3 <= BoundedSize(block.Panel) && PositionsFree(block, d, 3)
        : placement == SubfeedConfig::kAuxiliary && d >= 0 && d < kAuxPositions && AuxPositionFree(block, d);
    if (!free) {
        result.message = "Cannot add subfeed: its positions are not free";
        return result;
    }

    const unsigned rating = SubfeedSizeRating(size);
    // For example, size 1 gives rating 225, primary 500 and phase Amps 2.25; the neutral line
    // below sets Amps to 3.9375. The ground CT always gets primary 100 and Amps 0.25.
    const uint16_t primary = rating == 100 ? 200 : rating == 225 ? 500 : 1000;
    const auto& cts = SubfeedCtGroup(offer.groups[choice]);
    for (int j = 0; j < 3; ++j) {
        CtConfig& ct = config.Cts[cts[j]];
        ct.Primary = primary;
        ct.Secondary = 1;
        // Phase j gets voltage index j on panel 0 and j + 3 on panel 1; the neutral and ground CTs
        // get 7.
        ct.VoltageIndex = uint16_t(panel == 0 ? j : j + 3);
        ct.Flag = 0;
        ct.Amps = float(rating * 0.01);
    }
    CtConfig& neutral = config.Cts[cts[3]];
    neutral.Primary = primary;
    neutral.Secondary = 1;
    neutral.VoltageIndex = 7;
    neutral.Flag = 0;
    neutral.Amps = float(rating * 0.0175);
    CtConfig& ground = config.Cts[cts[4]];
    ground.Primary = 100;
    ground.Secondary = 1;
    ground.VoltageIndex = 7;
    ground.Flag = 0;
    ground.Amps = 0.25f;

    SubfeedConfig record;
    record.Name = FormatStr("SUBFEED #%02d", choice + 1);
    record.Rating = uint16_t(rating);
    record.Placement = uint16_t(inPanel ? SubfeedConfig::kInPanel : SubfeedConfig::kAuxiliary);
    record.Position = uint16_t(d + 1);
    record.Poles = 3;
    record.OverCurrentAlarm = 80;
    record.OverCurrentWarning = 70;
    record.NeutralOverCurrent = 95;
    record.GroundOverCurrent = 5;
    record.Hysteresis = 5;
    record.Ct = {{cts[0], cts[1], cts[2], cts[3], cts[4], uint16_t(kNoCt)}};
    result.index = InsertSubfeed(config, panel, record);
    Correct(config);
    return result;
}

} // namespace qvdf_config
