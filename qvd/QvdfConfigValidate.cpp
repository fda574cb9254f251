/*
 * Checks a QVDF configuration for inconsistencies, reports them as text, and corrects what it can
 * when asked. Validate runs a fixed sequence of check functions that share one Findings object.
 * Minor findings are appended to one text and serious ones to another, and each kind sets its bit
 * in the returned flags. kCorrected is added whenever a field was changed. The count, layout,
 * cross-configuration and board signal path checks always run; each later step runs only while no
 * serious finding exists. Corrections edit the configuration in place and happen only when
 * autoCorrect is set.
 */
#include "QvdfConfig.h"

#include "BoardTypeNames.h"
#include "FormatStr.h"

namespace {

// Panel index 0 prints as A, any other index as B.
char Letter(int panel) { return panel == 0 ? 'A' : 'B'; }

// The findings of one Validate run.
struct Findings {
    explicit Findings(bool correct) : autoCorrect(correct) {}

    // When false, every check only reports and no field of the configuration is changed.
    bool autoCorrect;
    // Bits of QvdfConfig's finding flags; 0 means nothing was found. This is the value Validate
    // returns.
    int flags = 0;
    std::string minor;
    std::string serious;

    void Minor(const std::string& message)
    {
        minor += message;
        flags |= QvdfConfig::kMinorFinding;
    }
    void Serious(const std::string& message)
    {
        serious += message;
        flags |= QvdfConfig::kSeriousFinding;
    }
    void Corrected() { flags |= QvdfConfig::kCorrected; }
    // Only serious findings stop the later steps; minor findings and corrections do not.
    bool HasSerious() const { return (flags & QvdfConfig::kSeriousFinding) != 0; }
};

// CT words of a breaker that carry signals: its pole count capped at 3. For example, Poles 5 gives
// 3 and Poles 2 gives 2.
int BreakerCtWords(const BreakerConfig& b) { return b.Poles < kBreakerPoles ? b.Poles : kBreakerPoles; }

// kNoCt (127) is also outside 0..117, so it never counts as a CT number.
bool IsCtNumber(unsigned ct) { return ct < unsigned(kCtCount); }

// Counts above the record arrays: the steps below look only at the records
// the arrays hold.
void CheckCounts(const QvdfConfig& config, Findings& f)
{
    for (int p = 0; p < 2; ++p) {
        const PanelConfig& panel = config.Panels[p].Panel;
        // Counts are only reported, never corrected, so an excess count blocks every later step.
        if (panel.BreakerCnt > kMaxBreakers)
            f.Serious(FormatStr("Panel %c: Breaker count %d exceeds the %d breaker records\r\n", Letter(p),
                                panel.BreakerCnt, kMaxBreakers));
        if (panel.SubfeedCnt > kMaxSubfeeds)
            f.Serious(FormatStr("Panel %c: Subfeed count %d exceeds the %d subfeed records\r\n", Letter(p),
                                panel.SubfeedCnt, kMaxSubfeeds));
    }
}

void CheckLayouts(QvdfConfig& config, Findings& f)
{
    for (int p = 0; p < 2; ++p) {
        PanelConfig& panel = config.Panels[p].Panel;
        // Uninstalled panels and layouts 0 and 1 pass. Any other layout is set to 1 when
        // correcting.
        if (!panel.Installed || panel.Layout == 0 || panel.Layout == 1)
            continue;
        f.Minor(
            FormatStr("Panel %c: Layout is invalid (was %d should be %d or %d)\r\n", Letter(p), panel.Layout, 0, 1));
        if (f.autoCorrect) {
            panel.Layout = 1;
            f.Corrected();
        }
    }
}

void CheckCrossConfig(QvdfConfig& config, Findings& f)
{
    // A unit already marked as cross-configured needs no scan; this step only ever turns the flag
    // on.
    if (config.Unit.CrossConfig)
        return;
    bool crossed = false;
    for (int p = 0; p < 2 && !crossed; ++p) {
        const PanelBlock& block = config.Panels[p];
        // Panel p owns CT numbers first..first+58: 0..58 for panel A, 59..117 for panel B. For
        // example, panel A using CT 70 makes the configuration crossed.
        const unsigned first = unsigned(kCtsPerPanel * p);
        // Numbers past the CT table are reported with the CT uses; a cross
        // configuration would not make them sound.
        auto foreign = [first](unsigned ct) { return IsCtNumber(ct) && (ct < first || ct >= first + kCtsPerPanel); };
        // The main feed is checked in all its CT words, breakers only in their pole words, and
        // subfeeds in all six signals.
        for (uint16_t ct : block.Panel.Mains.MainFeed.Ct)
            crossed = crossed || foreign(ct);
        for (int i = 0; i < block.BreakersInUse(); ++i)
            for (int j = 0; j < BreakerCtWords(block.Breakers[i]); ++j)
                crossed = crossed || foreign(block.Breakers[i].Ct[j]);
        for (int i = 0; i < block.SubfeedsInUse(); ++i)
            for (uint16_t ct : block.Subfeeds[i].Ct)
                crossed = crossed || foreign(ct);
    }
    if (!crossed)
        return;
    f.Minor("Cross-configuration is required but not specified\r\n");
    if (f.autoCorrect) {
        config.Unit.CrossConfig = true;
        f.Corrected();
    }
}

// Expects the same signal path for CT indexes first..last of panel p, both ends included.
void CheckPaths(QvdfConfig& config, int p, int first, int last, uint16_t path, Findings& f)
{
    for (int k = first; k <= last; ++k)
        config.CheckCtPath(p, k, path, f.autoCorrect, f.flags, f.minor);
}

// Types 0 and 1 are checked against one set of paths. Types 2 and 3 are reported and become type 4
// when correcting. Type 4 and converted boards are checked against a second set. Other types are
// serious and skip the path checks. Without correction, types 2 and 3 leave their paths unchecked.
void CheckMainBoard(QvdfConfig& config, int p, Findings& f)
{
    PanelConfig& panel = config.Panels[p].Panel;
    switch (panel.MainBoardType) {
    case 0:
    case 1:
        CheckPaths(config, p, 0, 2, 0, f);
        CheckPaths(config, p, 3, 3, 1, f);
        CheckPaths(config, p, 4, 4, 2, f);
        CheckPaths(config, p, 47, 55, 3, f);
        return;
    case 2:
    case 3:
        f.Minor(FormatStr("Panel %c: Main interface board type '%s' not supported by QVDF\r\n", Letter(p),
                          MainBoardTypeNames[panel.MainBoardType]));
        if (!f.autoCorrect)
            return;
        panel.MainBoardType = 4;
        f.Corrected();
        break;
    case 4:
        break;
    default:
        f.Serious(FormatStr("Panel %c: Has an unsupported main interface board type: %d\r\n", Letter(p),
                            panel.MainBoardType));
        return;
    }
    CheckPaths(config, p, 0, 2, 4, f);
    CheckPaths(config, p, 3, 3, 5, f);
    CheckPaths(config, p, 4, 4, 6, f);
    CheckPaths(config, p, 47, 55, 15, f);
}

void CheckConnector(QvdfConfig& config, int p, int connector, Findings& f)
{
    PanelConfig& panel = config.Panels[p].Panel;
    // Connector 1 covers panel CT indexes 5..25 and connector 2 covers 26..46, 21 CTs each.
    uint16_t& type = connector == 1 ? panel.Connector1Type : panel.Connector2Type;
    const int first = connector == 1 ? 5 : 26;
    const int last = first + 20;
    switch (type) {
    case 0:
    case 1:
        CheckPaths(config, p, first, last, 10, f);
        return;
    case 9:
    case 10:
        CheckPaths(config, p, first, last, 12, f);
        return;
    case 7:
    case 8:
        CheckPaths(config, p, first, last, 7, f);
        return;
    case 2:
    case 3:
    case 4:
    case 5:
        f.Minor(FormatStr("Panel %c: Branch interface connector '%s' not supported by QVDF\r\n", Letter(p),
                          ConnectorTypeNames[type]));
        if (!f.autoCorrect)
            return;
        // Types 2 and 4 become 7, and types 3 and 5 become 8; the paths are then checked as for
        // those types.
        type = (type == 2 || type == 4) ? 7 : 8;
        f.Corrected();
        CheckPaths(config, p, first, last, 7, f);
        return;
    case 6:
        // A retrofit board is read through its own path on connector 1;
        // on connector 2 it has no fixed path to check.
        if (connector == 1)
            CheckPaths(config, p, first, last, 9, f);
        return;
    default:
        f.Serious(FormatStr("Panel %c: Branch connector %d has unknown interface board type: %d\r\n", Letter(p),
                            connector, type));
        return;
    }
}

void CheckBoards(QvdfConfig& config, Findings& f)
{
    for (int p = 0; p < 2; ++p) {
        if (!config.Panels[p].Panel.Installed)
            continue;
        // Indexes 56..58 of an installed panel are checked against the same path whatever its
        // boards are.
        CheckPaths(config, p, 56, 58, 11, f);
        CheckMainBoard(config, p, f);
        CheckConnector(config, p, 1, f);
        CheckConnector(config, p, 2, f);
    }
}

// The first auxiliary position no auxiliary subfeed in use holds, or 0.
uint16_t FreeAuxPosition(const PanelBlock& block)
{
    // Positions are tried from 1 upward; for example, auxiliary subfeeds at 1 and 2 leave 3. The
    // result is 0 when all 16 are held.
    for (unsigned pos = 1; pos <= unsigned(kAuxPositions); ++pos) {
        bool held = false;
        for (int i = 0; i < block.SubfeedsInUse() && !held; ++i)
            held = block.Subfeeds[i].Placement == SubfeedConfig::kAuxiliary && block.Subfeeds[i].Position == pos;
        if (!held)
            return uint16_t(pos);
    }
    return 0;
}

// Writes value into field and marks a correction only when correcting; the caller reports the
// finding either way.
template <typename T>
void MendWord(T& field, T value, Findings& f)
{
    if (f.autoCorrect) {
        field = value;
        f.Corrected();
    }
}

void CheckFeeds(QvdfConfig& config, Findings& f)
{
    for (int p = 0; p < 2; ++p) {
        PanelBlock& block = config.Panels[p];
        const char c = Letter(p);
        SubfeedConfig& main = block.Panel.Mains.MainFeed;
        // The main feed must have 3 poles, main-feed placement and position 1; each mismatch is a
        // separate minor finding.
        if (main.Poles != 3) {
            f.Minor(FormatStr("Panel %c: Main Feed pole count (was %d should be %d)\r\n", c, main.Poles, 3));
            MendWord(main.Poles, uint16_t(3), f);
        }
        if (main.Placement != SubfeedConfig::kMainFeed) {
            f.Minor(FormatStr("Panel %c: Main Feed placement (was %d should be %d)\r\n", c, main.Placement, 0));
            MendWord(main.Placement, uint16_t(SubfeedConfig::kMainFeed), f);
        }
        if (main.Position != 1) {
            f.Minor(FormatStr("Panel %c: Main Feed position (was %d should be %d)\r\n", c, main.Position, 1));
            MendWord(main.Position, uint16_t(1), f);
        }
        for (int i = 0; i < block.SubfeedsInUse(); ++i) {
            SubfeedConfig& s = block.Subfeeds[i];
            if (s.Poles != 3) {
                f.Minor(
                    FormatStr("Panel %c: Subfeed '%s' pole count (was %d should be %d)\r\n", c, s.Name, s.Poles, 3));
                MendWord(s.Poles, uint16_t(3), f);
            }
            // A placement that is neither in panel nor auxiliary becomes auxiliary when
            // correcting.
            if (s.Placement != SubfeedConfig::kInPanel && s.Placement != SubfeedConfig::kAuxiliary) {
                f.Minor(
                    FormatStr("Panel %c: Subfeed '%s' placement (was %d should be %d)\r\n", c, s.Name, s.Placement, 2));
                MendWord(s.Placement, uint16_t(SubfeedConfig::kAuxiliary), f);
            }
            // Position 0 is bad for any placement. In-panel positions go up to 84 and auxiliary
            // positions up to 16.
            const bool bad = s.Position == 0 || (s.Placement == SubfeedConfig::kInPanel && s.Position > kPanelPositions)
                || (s.Placement == SubfeedConfig::kAuxiliary && s.Position > kAuxPositions);
            if (!bad)
                continue;
            if (s.Placement == SubfeedConfig::kInPanel) {
                f.Serious(
                    FormatStr("Panel %c: Subfeed '%s' in Panel has invalid position (%d)\r\n", c, s.Name, s.Position));
            } else if (s.Position > kAuxPositions) {
                f.Serious(
                    FormatStr("Panel %c: Subfeed '%s' in Aux has invalid position (%d)\r\n", c, s.Name, s.Position));
            } else {
                f.Minor(FormatStr("Panel %c: Subfeed '%s' in Aux has an undefined position (%d)\r\n", c, s.Name,
                                  s.Position));
                if (f.autoCorrect) {
                    const uint16_t free = FreeAuxPosition(block);
                    if (free != 0) {
                        s.Position = free;
                        f.Corrected();
                    }
                }
            }
        }
    }
}

// A pole run that leaves the panel positions 1..84 (a run of no poles
// covers nothing).
bool RunOutsidePanel(unsigned position, unsigned poles)
{
    // The run covers position..position+poles-1. For example, position 83 with 3 poles ends at 85
    // and is outside, while 82 with 3 poles ends at 84 and fits.
    return poles > 0 && (position == 0 || position + poles - 1 > unsigned(kPanelPositions));
}

void CheckOccupancy(const QvdfConfig& config, Findings& f)
{
    for (int p = 0; p < 2; ++p) {
        const PanelBlock& block = config.Panels[p];
        const char c = Letter(p);
        // Slots are counted 1-based, so index 0 of each array stays unused.
        int panelCount[kPanelPositions + 1] = {};
        int auxCount[kAuxPositions + 1] = {};
        for (int i = 0; i < block.BreakersInUse(); ++i) {
            const BreakerConfig& b = block.Breakers[i];
            // Breakers with too many poles or a run outside the panel are reported and skipped, so
            // panelCount is only indexed within 1..84.
            if (b.Poles > kBreakerPoles) {
                f.Serious(FormatStr("Panel %c: Breaker '%s' has invalid pole count (%d)\r\n", c, b.Name, b.Poles));
                continue;
            }
            if (RunOutsidePanel(b.Position, b.Poles)) {
                f.Serious(FormatStr("Panel %c: Breaker '%s' has invalid position (%d)\r\n", c, b.Name, b.Position));
                continue;
            }
            // For example, a 2-pole breaker at position 5 counts slots 5 and 6.
            for (unsigned j = 0; j < b.Poles; ++j)
                ++panelCount[b.Position + j];
        }
        for (int i = 0; i < block.SubfeedsInUse(); ++i) {
            const SubfeedConfig& s = block.Subfeeds[i];
            if (s.Placement == SubfeedConfig::kInPanel) {
                if (RunOutsidePanel(s.Position, s.Poles)) {
                    f.Serious(FormatStr("Panel %c: Subfeed '%s' in Panel has invalid position (%d)\r\n", c, s.Name,
                                        s.Position));
                    continue;
                }
                for (unsigned j = 0; j < s.Poles; ++j)
                    ++panelCount[s.Position + j];
            } else if (s.Position > kAuxPositions) {
                f.Serious(
                    FormatStr("Panel %c: Subfeed '%s' in Aux has invalid position (%d)\r\n", c, s.Name, s.Position));
            } else if (s.Position != 0) {
                // Position 0 was reported as undefined with the feeds.
                ++auxCount[s.Position];
            }
        }
        // A slot counted more than once means overlapping breakers or subfeeds.
        for (int pos = 1; pos <= kPanelPositions; ++pos)
            if (panelCount[pos] > 1)
                f.Serious(
                    FormatStr("Panel %c: Panel slot #%d has %d breakers mapped to it\r\n", c, pos, panelCount[pos]));
        for (int pos = 1; pos <= kAuxPositions; ++pos)
            if (auxCount[pos] > 1)
                f.Serious(FormatStr("Panel %c: Auxiliary position #%d has %d breakers mapped to it\r\n", c, pos,
                                    auxCount[pos]));
    }
}

void CheckCtUses(const QvdfConfig& config, Findings& f)
{
    // One counter per CT across both panels, so a CT used by both panels is also reported.
    int uses[kCtCount] = {};
    for (int p = 0; p < 2; ++p) {
        const PanelBlock& block = config.Panels[p];
        const char c = Letter(p);
        const SubfeedConfig& main = block.Panel.Mains.MainFeed;
        for (int i = 0; i < kSubfeedSignals; ++i) {
            const unsigned ct = main.Ct[i];
            if (IsCtNumber(ct))
                ++uses[ct];
            else if (ct != kNoCt)
                f.Serious(
                    FormatStr("Panel %c: Main Feed signal #%d is mapped to an invalid CT (%u)\r\n", c, i + 1, ct + 1));
        }
        for (int i = 0; i < block.BreakersInUse(); ++i) {
            const BreakerConfig& b = block.Breakers[i];
            for (int j = 0; j < BreakerCtWords(b); ++j) {
                const unsigned ct = b.Ct[j];
                // Every breaker pole needs a CT. For subfeeds, only signals below the pole count
                // need one, so a 3-pole subfeed may leave N, G and G2 unmapped.
                if (ct == kNoCt)
                    f.Serious(
                        FormatStr("Panel %c: Breaker '%s' pole #%d is not mapped to any CT\r\n", c, b.Name, j + 1));
                else if (!IsCtNumber(ct))
                    f.Serious(FormatStr("Panel %c: Breaker '%s' pole #%d is mapped to an invalid CT (%u)\r\n", c,
                                        b.Name, j + 1, ct + 1));
                else
                    ++uses[ct];
            }
        }
        for (int i = 0; i < block.SubfeedsInUse(); ++i) {
            const SubfeedConfig& s = block.Subfeeds[i];
            for (int j = 0; j < kSubfeedSignals; ++j) {
                const unsigned ct = s.Ct[j];
                if (ct == kNoCt) {
                    if (j < s.Poles)
                        f.Serious(
                            FormatStr("Panel %c: Subfeed '%s' pole #%d is not mapped to any CT\r\n", c, s.Name, j + 1));
                } else if (!IsCtNumber(ct)) {
                    f.Serious(FormatStr("Panel %c: Subfeed '%s' signal #%d is mapped to an invalid CT (%u)\r\n", c,
                                        s.Name, j + 1, ct + 1));
                } else {
                    ++uses[ct];
                }
            }
        }
    }
    for (int ct = 0; ct < kCtCount; ++ct)
        if (uses[ct] > 1)
            f.Serious(FormatStr("CT '%s' is used %d times\r\n", config.CtDisplayName(unsigned(ct)), uses[ct]));
}

// Compares the voltage index of one signal's CT with e; CT fields hold
// sound numbers here, as the CT uses were checked before.
bool WrongVoltageIndex(QvdfConfig& config, unsigned ct, unsigned e, unsigned& current, Findings& f)
{
    // A signal without a CT has nothing to compare and is not counted as wrong.
    if (!IsCtNumber(ct))
        return false;
    CtConfig& record = config.Cts[ct];
    // current keeps the stored index from before any correction, so the message shows the old
    // value.
    current = record.VoltageIndex;
    if (current == e)
        return false;
    if (f.autoCorrect) {
        record.VoltageIndex = uint16_t(e);
        f.Corrected();
    }
    return true;
}

void CheckVoltageIndexes(QvdfConfig& config, Findings& f)
{
    for (int p = 0; p < 2; ++p) {
        PanelBlock& block = config.Panels[p];
        if (!block.Panel.Installed)
            continue;
        const char c = Letter(p);
        // Voltage indexes of panel A start at 0 and those of panel B at 3.
        const unsigned b = 3 * unsigned(p);
        unsigned current = 0;
        const SubfeedConfig& main = block.Panel.Mains.MainFeed;
        for (int i = 0; i < kSubfeedSignals; ++i) {
            // X, Y and Z expect b, b+1 and b+2, while N, G and G2 expect 7. For example, panel B
            // signal Z expects 2 + 3 = 5.
            const unsigned e = i < 3 ? unsigned(i) + b : 7;
            if (WrongVoltageIndex(config, main.Ct[i], e, current, f))
                f.Minor(FormatStr("Panel %c: Main breaker signal #%d has wrong voltage index (is %u, should be %u)\r\n",
                                  c, i + 1, current, e));
        }
        for (int i = 0; i < block.BreakersInUse(); ++i) {
            const BreakerConfig& br = block.Breakers[i];
            for (int j = 0; j < BreakerCtWords(br); ++j) {
                // The phase rotates with the panel position as (position + pole - 1) mod 3. For
                // example, panel B, a breaker at position 5, second pole (j 1): (5 + 1 - 1) % 3 +
                // 3 = 5.
                const unsigned e = (unsigned(br.Position) + unsigned(j) - 1u) % 3u + b;
                if (WrongVoltageIndex(config, br.Ct[j], e, current, f))
                    f.Minor(
                        FormatStr("Panel %c: Breaker '%s' pole #%d has wrong voltage index (is %u, should be %u)\r\n",
                                  c, br.Name, j + 1, current, e));
            }
        }
        for (int i = 0; i < block.SubfeedsInUse(); ++i) {
            const SubfeedConfig& s = block.Subfeeds[i];
            for (int j = 0; j < kSubfeedSignals; ++j) {
                unsigned e = 7;
                if (j < 3)
                    e = (s.Placement == SubfeedConfig::kAuxiliary ? unsigned(j)
                                                                  : (unsigned(s.Position) + unsigned(j) - 1u) % 3u)
                        + b;
                if (WrongVoltageIndex(config, s.Ct[j], e, current, f))
                    f.Minor(
                        FormatStr("Panel %c: Subfeed '%s' signal #%d has wrong voltage index (is %u, should be %u)\r\n",
                                  c, s.Name, j + 1, current, e));
            }
        }
    }
}

void CheckColumns(const QvdfConfig& config, Findings& f)
{
    for (int p = 0; p < 2; ++p) {
        const PanelBlock& block = config.Panels[p];
        if (!block.Panel.Installed || block.Panel.Layout != 1)
            continue;
        // m is (PanelSize + 1) / 2 + 1; for example, PanelSize 41 or 42 both give 22. A run spans
        // when it starts before m and reaches m: position 20 with 3 poles covers 20..22 and spans,
        // while 19 with 3 poles covers 19..21 and does not.
        const unsigned m = (unsigned(block.Panel.PanelSize) + 1) / 2 + 1;
        auto spans = [m](unsigned position, unsigned poles) { return position < m && m < position + poles; };
        for (int i = 0; i < block.BreakersInUse(); ++i) {
            const BreakerConfig& b = block.Breakers[i];
            if (spans(b.Position, b.Poles))
                f.Serious(FormatStr("Panel %c: Breaker '%s' spans the left and right columns\r\n", Letter(p), b.Name));
        }
        for (int i = 0; i < block.SubfeedsInUse(); ++i) {
            const SubfeedConfig& s = block.Subfeeds[i];
            if (s.Placement == SubfeedConfig::kInPanel && spans(s.Position, s.Poles))
                f.Serious(FormatStr("Panel %c: Subfeed '%s' spans the left and right columns\r\n", Letter(p), s.Name));
        }
    }
}

} // namespace

// Out-of-range panel or index values are ignored without a finding. The CT record is kCtsPerPanel
// * panel + index; for example, panel 1 index 3 is CT 62.
void QvdfConfig::CheckCtPath(int panel, int index, uint16_t expected, bool autoCorrect, int& flags, std::string& minor)
{
    if (panel < 0 || panel > 1 || index < 0 || index >= kCtsPerPanel)
        return;
    const unsigned number = unsigned(kCtsPerPanel * panel + index);
    CtConfig& ct = Cts[number];
    if (ct.SignalPath == expected)
        return;
    minor += FormatStr("Panel %c: CT '%s' has incorrect signal path: %d (should be %d)\r\n", Letter(panel),
                       CtDisplayName(number), ct.SignalPath, expected);
    flags |= kMinorFinding;
    if (autoCorrect) {
        ct.SignalPath = expected;
        flags |= kCorrected;
    }
}

// Returns the finding flags. minor and serious may be null; an empty text is returned as
// "None.\r\n".
int QvdfConfig::Validate(bool autoCorrect, std::string* minor, std::string* serious)
{
    Findings f(autoCorrect);
    CheckCounts(*this, f);
    CheckLayouts(*this, f);
    CheckCrossConfig(*this, f);
    CheckBoards(*this, f);
    // Each later step relies on the ones before it having found nothing
    // serious.
    if (!f.HasSerious())
        CheckFeeds(*this, f);
    if (!f.HasSerious())
        CheckOccupancy(*this, f);
    if (!f.HasSerious())
        CheckCtUses(*this, f);
    if (!f.HasSerious())
        CheckVoltageIndexes(*this, f);
    if (!f.HasSerious())
        CheckColumns(*this, f);
    if (minor)
        *minor = f.minor.empty() ? "None.\r\n" : f.minor;
    if (serious)
        *serious = f.serious.empty() ? "None.\r\n" : f.serious;
    return f.flags;
}
