/*
 * Builds once, as static data, the dialog template and menu the monitor window is constructed
 * from. Fixed controls sit at template coordinates; the main readings form an 11-column by 3-row
 * grid whose x positions come from GridX, and the ground, neutral and total rows share that grid.
 * The list group and both lists stretch with the window's height while the bottom row of controls
 * follows the bottom edge, so a change of height falls on the lists alone. Control and menu ids
 * come from MonitorIds and are the ones MonitorDlg binds and switches on.
 */
#include "MonitorDlgTemplate.h"

#include "MonitorIds.h"

namespace qvd_monitor {

using namespace MonitorIds;

namespace {

// The window's size in template units.
constexpr int kWidth = 478;
constexpr int kHeight = 460;
constexpr int kGridX = 58;
// For example, column 0 starts at 58 and column 10 at 58 + 10 × 37 = 428; with width 36 it ends at
// 464, inside the group box ending at 7 + 464 = 471.
constexpr int kGridStep = 37;
constexpr int kGridCx = 36;
constexpr int kHeaderY = 60;
// Three phase rows 11 units apart, below the headers at 60.
constexpr int kRowY[3] = {72, 83, 94};
// Ground and Neutral rows continue the same 11-unit spacing under the phase rows.
constexpr int kLowerRowY[2] = {108, 119};
// The lists' height as built: all of it is theirs to give up.
constexpr int kListCy = 246;
// Indexed by the same column numbers as kGrid and the text order in UpdateMainReadings.
const char* const kColumnNames[kColumns] = {"I-RMS", "I-PCT", "I-THD", "I-CF", "VLL-RMS", "VLN-RMS",
                                            "V-THD", "V-CF",  "Power", "VA",   "PF"};
const char* const kPhaseNames[3] = {"X-Phase", "Y-Phase", "Z-Phase"};

int GridX(int column) { return kGridX + column * kGridStep; }

std::vector<ControlTemplate> Controls()
{
    using namespace DialogStyle;
    using K = ControlKind;
    const unsigned bottom = Anchor::kLeft | Anchor::kBottom;
    // The lists and their group box hold to the top and bottom edges, so they take the height the
    // window gains or loses.
    const unsigned stretch = Anchor::kLeft | Anchor::kTop | Anchor::kBottom;
    std::vector<ControlTemplate> c = {
        {K::GroupBox, kIdStatic, "Panel Status", 7, 4, 300, 40},
        {K::Static, kIdStatic, "Unit:", 14, 16, 26, 8},
        {K::Static, kUnitName, "", 42, 16, 200, 8},
        {K::Static, kIdStatic, "Panel:", 14, 29, 26, 8},
        {K::Static, kPanelName, "", 42, 28, 200, 10, kNotify},
        {K::PushButton, kTogglePanel, "A/B", 250, 21, 50, 14, kDisabled},
        {K::GroupBox, kIdStatic, "Real-Time Clock", 312, 4, 159, 40},
        {K::Static, kClock, "", 319, 24, 96, 8},
        {K::PushButton, kSetClock, "Set", 418, 21, 46, 14, kDisabled},
        {K::GroupBox, kIdStatic, "Main Breaker Status", 7, 48, 464, 118},
    };
    for (int column = 0; column < kColumns; ++column) {
        // Only the I-PCT and VLL-RMS headers get ids of their own; every other header shares
        // kIdStatic.
        int id = column == kIPct ? kPctHeader : column == kVll ? kVllHeader : kIdStatic;
        c.push_back({K::Static, id, kColumnNames[column], GridX(column), kHeaderY, kGridCx, 8, kRight});
    }
    for (int phase = 0; phase < 3; ++phase) {
        // Each phase label sits at x 14, width 42, ending before the grid starts at 58.
        c.push_back({K::Static, kIdStatic, kPhaseNames[phase], 14, kRowY[phase], 42, 8});
        for (int column = 0; column < kColumns; ++column)
            c.push_back({K::Static, kGrid[column][phase], "", GridX(column), kRowY[phase], kGridCx, 8, kRight});
    }
    // Ground and Neutral use the grid's first column; Total sits in the V-CF column, left of the
    // totals under Power, VA and PF. The group box is 18 units taller than the lists to enclose
    // them at y 182. Both lists occupy the same rectangle, the subfeed list starting hidden.
    const ControlTemplate lower[] = {
        {K::Static, kGroundLabel, "Ground:", 14, kLowerRowY[0], 42, 8},
        {K::Static, kGround, "", GridX(0), kLowerRowY[0], kGridCx, 8, kRight},
        {K::Static, kNeutralLabel, "Neutral:", 14, kLowerRowY[1], 42, 8},
        {K::Static, kNeutral, "", GridX(0), kLowerRowY[1], kGridCx, 8, kRight},
        {K::Static, kIdStatic, "Total", GridX(kVCf), kLowerRowY[0], kGridCx, 8, kRight},
        {K::Static, kTotalPower, "", GridX(kPower), kLowerRowY[0], kGridCx, 8, kRight},
        {K::Static, kTotalVa, "", GridX(kVa), kLowerRowY[0], kGridCx, 8, kRight},
        {K::Static, kTotalPf, "", GridX(kPf), kLowerRowY[0], kGridCx, 8, kRight},
        {K::PushButton, kResetKwh, "Reset All kWH", 14, 142, 70, 14},
        {K::Static, kPanelKwh, "", 90, 145, 120, 8},
        {K::GroupBox, kListGroup, "Breaker/Subfeed Status", 7, 170, 464, kListCy + 18, 0, stretch},
        {K::ListView, kBreakerList, "", 14, 182, 450, kListCy, kGridLines, stretch},
        {K::ListView, kSubfeedList, "", 14, 182, 450, kListCy, kGridLines | kHidden, stretch},
        {K::Static, kFirmware, "", 7, 443, 170, 8, 0, bottom},
        {K::CheckBox, kAutoZero, "Auto-Zero", 182, 441, 54, 12, kDisabled, bottom},
        {K::PushButton, kDump, "Dump", 262, 439, 50, 14, 0, bottom},
        {K::PushButton, kToggleList, "Subfeeds", 316, 439, 50, 14, 0, bottom},
        {K::PushButton, kToggleView, "View", 370, 439, 50, 14, 0, bottom},
        {K::PushButton, kEvents, "Events", 424, 439, 47, 14, 0, bottom},
    };
    c.insert(c.end(), std::begin(lower), std::end(lower));
    return c;
}

} // namespace

const DialogTemplate& MonitorTemplate()
{
    static const DialogTemplate tmpl = [] {
        // Template 102, with the size above and the controls built by Controls().
        DialogTemplate t{102, "QVDF/HQN Monitor", kWidth, kHeight, 8, Controls()};
        t.minimiseBox = true;
        t.resizable = true;
        // On a short work area the window gives up the lists' height before
        // it scrolls; its tracking sizes it sets itself when it initialises.
        t.minCy = kHeight - kListCy;
        // With these sizes minCy is 460 - 246 = 214: the window can shrink until the lists have no
        // height left.
        return t;
    }();
    return tmpl;
}

const MenuTemplate& MonitorMenu()
{
    using M = MenuItemTemplate;
    // Filtered starts checked, matching the SetAlarmView(Filtered) done in OnInitDialog.
    static const MenuTemplate menu{
        138,
        {
            M::Popup("&File", {M::Command(kMenuExit, "E&xit")}),
            M::Popup("&View",
                     {M::Command(kMenuEventLogs, "&Event Logs"), M::Command(kMenuBreakers, "&Breakers"),
                      M::Command(kMenuSubfeeds, "&Subfeeds")}),
            M::Popup("&Dump",
                     {M::Command(kMenuDumpReadings, "&Readings"), M::Command(kMenuDumpEventLog, "&Event Log"),
                      M::Command(kMenuDumpConfiguration, "&Configuration")}),
            M::Popup("&Alarms",
                     {M::Command(kMenuAlarmsRaw, "&Raw", MenuStyle::kCheckable),
                      M::Command(kMenuAlarmsFiltered, "&Filtered", MenuStyle::kCheckable | MenuStyle::kChecked),
                      M::Command(kMenuAlarmsLatched, "&Latched", MenuStyle::kCheckable), M::Separator(),
                      M::Command(kMenuAlarmsClearAll, "&Clear All")}),
            M::Popup("&Help", {M::Command(kMenuAbout, "&About")}),
        }};
    return menu;
}

} // namespace qvd_monitor
