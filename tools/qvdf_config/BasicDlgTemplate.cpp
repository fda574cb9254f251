/*
 * Builds the main dialog's two layouts from one fixed list of controls; only the numbers in Layout
 * differ: size, font, column x values, the unit rows and the shift of everything from the panel
 * properties down. Build appends every control in the same order for both, so ids and tab order
 * match. BasicDlgTemplate builds each layout once, on its first call, and returns the small one
 * only for kSmallTemplate.
 */
#include "BasicDlgTemplate.h"

#include "BasicDlgIds.h"

namespace qvdf_config {

namespace {

using namespace DialogStyle;
using namespace BasicDlgIds;
using K = ControlKind;

// What differs between the two layouts.
struct Layout {
    int id;
    int cx, cy, font;
    int left;  // the right-hand column's group boxes
    int label; // its labels
    int field; // its fields
    int mapCx, mapCy;
    int unitTypeCy, unitTypeRadio, zyCx;
    int panelRow; // y of the panel and view boxes
    int unitY, unitCy, unitRow0, unitButtons;
    int lower; // shift of everything from the panel properties down
    int addressCx, listCx, panelBreakersCx;
    bool labelIds; // "Unit Address:", baud and parity labels carry ids
};

// Values follow Layout's field order; here left 282, label 294 and field 402 place the right-hand
// column, and lower 0 keeps the lower groups at their base y.
const Layout kLarge{
    kLargeTemplate, 558, 542, 8, 282, 294, 402, 272, 532, 30, 18, 50, 36, 68, 118, 82, 168, 0, 36, 48, 60, true};
// The status line of the small layout needs 5 more units than the
// resource gave it to lie inside the dialog.
const Layout kSmall{
    kSmallTemplate, 516, 465, 7, 240, 252, 360, 228, 433, 27, 16, 82, 33, 64, 112, 77, 160, -11, 42, 56, 65, false};

DialogTemplate Build(const Layout& l)
{
    DialogTemplate t{l.id, "QVDF Config Tool", l.cx, l.cy, l.font, {}, true};
    auto& c = t.controls;
    const int gx = l.left, lx = l.label, fx = l.field;
    // The three Edit, Cancel and Apply buttons are 48 wide and 48 apart, so they touch: in the
    // large layout at 402, 450 and 498, ending at 546.
    const int bx = fx, bw = 48, bh = 12;

    c.push_back({K::Placeholder, kMapPlaceholder, "", 6, 5, l.mapCx, l.mapCy, kHidden | kDisabled});
    c.push_back({K::OwnerDrawn, kMap, "", 6, 5, l.mapCx, l.mapCy});

    c.push_back({K::GroupBox, kIdStatic, "Unit Type (84-Pole Panel Configurations Only)", gx, 6, 270, l.unitTypeCy});
    // Both unit type radios start disabled; kGroup on the first radio of each pair starts a new
    // radio group.
    c.push_back({K::RadioButton, kUnitTypeZy, "Tavrel ZY", lx, l.unitTypeRadio, l.zyCx, 12, kGroup | kDisabled});
    c.push_back({K::RadioButton, kUnitTypeOther, "Other PDU", lx + 114, l.unitTypeRadio, 50, 12, kDisabled});

    c.push_back({K::GroupBox, kIdStatic, "Select Panel", gx, l.panelRow, 108, 30});
    c.push_back({K::RadioButton, kPanelA, "A Panel", lx, l.panelRow + 12, 42, 12, kGroup});
    c.push_back({K::RadioButton, kPanelB, "B Panel", lx + 48, l.panelRow + 12, 42, 12});
    c.push_back({K::GroupBox, kIdStatic, "Select View", gx + 114, l.panelRow, 156, 30});
    c.push_back(
        {K::RadioButton, kPanelBreakers, "Panel Breakers", lx + 114, l.panelRow + 12, l.panelBreakersCx, 12, kGroup});
    c.push_back({K::RadioButton, kAuxiliaryBreakers, "Auxiliary Breakers", lx + 180, l.panelRow + 12, 72, 12});

    c.push_back({K::GroupBox, kIdStatic, "Unit Properties", gx, l.unitY, 270, l.unitCy});
    const char* unitLabels[] = {
        "QVDF Unit Name:", "Unit Address:", "RS-485 Protocol:", "RS-485 Baud Rate:", "RS-485 Parity:"};
    // Only the large layout keeps ids 1071, 1072 and 1073 on its labels; the protocol label keeps
    // 1075 in both.
    const int unitLabelIds[] = {kIdStatic, 1071, 1075, 1072, 1073};
    for (int i = 0; i < 5; ++i) {
        int id = unitLabelIds[i];
        if (!l.labelIds && (id == 1071 || id == 1072 || id == 1073))
            id = kIdStatic;
        // Labels are right-aligned, 102 wide and 2 below their 12-high fields, and rows are 16
        // apart: in the large layout the fields lie at 82, 98, 114, 130 and 146.
        c.push_back({K::Static, id, unitLabels[i], lx, l.unitRow0 + 16 * i + 2, 102, 8, kRight});
    }
    c.push_back({K::Edit, kUnitName, "", fx, l.unitRow0, 144, 12, kReadOnly | kNoTabStop});
    c.push_back({K::Edit, kUnitAddress, "", fx, l.unitRow0 + 16, l.addressCx, 12, kReadOnly | kNoTabStop | kNumber});
    const int boxes[] = {kProtocol, kBaud, kParity};
    const int shadows[] = {kProtocolShadow, kBaudShadow, kParityShadow};
    for (int i = 0; i < 3; ++i) {
        int y = l.unitRow0 + 32 + 16 * i;
        // The 30 is the height of the dropped list; the box itself shares its row with a 12-high
        // shadow.
        c.push_back({K::DropDownList, boxes[i], "", fx, y, l.listCx, 30});
        // The shadow shows the protected box's value in the box's place.
        c.push_back({K::Edit, shadows[i], "", fx, y, l.listCx, 12, kDisplayOnly | kHidden});
    }
    c.push_back({K::PushButton, kEditUnit, "Edit", bx, l.unitButtons, bw, bh});
    c.push_back({K::PushButton, kCancelUnit, "Cancel", bx + 48, l.unitButtons, bw, bh, kDisabled});
    c.push_back({K::PushButton, kApplyUnit, "Apply", bx + 96, l.unitButtons, bw, bh, kDisabled});

    const int d = l.lower;
    // Everything from here down is shifted by lower.
    c.push_back({K::GroupBox, kIdStatic, "Panel Properties", gx, 188 + d, 270, 62});
    c.push_back({K::Static, kIdStatic, "Panel Name:", lx, 202 + d, 102, 8, kRight});
    c.push_back({K::Edit, kPanelName, "", fx, 200 + d, 144, 12, kReadOnly | kNoTabStop});
    c.push_back({K::Static, kIdStatic, "Password:", lx, 218 + d, 102, 8, kRight});
    c.push_back({K::Edit, kPanelPassword, "", fx, 216 + d, 60, 12, kReadOnly | kNoTabStop | kPassword});
    c.push_back({K::PushButton, kEditPanel, "Edit", bx, 234 + d, bw, bh});
    c.push_back({K::PushButton, kCancelPanel, "Cancel", bx + 48, 234 + d, bw, bh, kDisabled});
    c.push_back({K::PushButton, kApplyPanel, "Apply", bx + 96, 234 + d, bw, bh, kDisabled});

    c.push_back({K::GroupBox, kIdStatic, "Breaker Properties", gx, 252 + d, 270, 194});
    struct Row {
        const char* label;
        int labelId;
        int edit;
        int editCx;
        unsigned style;
        const char* unit;
        int unitId;
        int unitCx;
    };
    // The under-current, neutral and ground rows start disabled; a row's label and unit take its
    // disabled bit.
    const Row rows[] = {
        {"Breaker Name:", kIdStatic, kBreakerName, 140, 0, nullptr, 0, 0},
        {"Position:", kPositionLabel, kPosition, 36, kNumber, nullptr, 0, 0},
        {"Number of Poles:", kIdStatic, kPoles, 36, kNumber, nullptr, 0, 0},
        {"Breaker Rating:", kIdStatic, kRating, 36, kNumber, "Amps", kIdStatic, 42},
        {"Phase Over Current Alarm:", kIdStatic, kOcAlarm, 36, kNumber, "%", kIdStatic, 20},
        {"Phase Over Current Warning:", kIdStatic, kOcWarning, 36, kNumber, "%", kIdStatic, 20},
        {"Phase Under Current Alarm:", kUcLabel, kUcAlarm, 36, kNumber | kDisabled, "%", kUcUnit, 20},
        {"Neutral Current Alarm:", kNeutralLabel, kNeutralAlarm, 36, kNumber | kDisabled, "%", kNeutralUnit, 20},
        {"Ground Current Alarm:", kGroundLabel, kGroundAlarm, 36, kNumber | kDisabled, "Amps", kGroundUnit, 21},
        {"Hysteresis Interval:", kIdStatic, kHysteresis, 36, kNumber, "Seconds", kIdStatic, 42},
    };
    for (int i = 0; i < 10; ++i) {
        const Row& r = rows[i];
        // With d 0 the ten rows lie at 264 to 408, and the breaker buttons follow at 428.
        const int y = 264 + 16 * i + d;
        const unsigned disabled = r.style & kDisabled;
        c.push_back({K::Static, r.labelId, r.label, lx, y + 2, 102, 8, kRight | disabled});
        c.push_back({K::Edit, r.edit, "", fx, y, r.editCx, 12, r.style | kReadOnly | kNoTabStop});
        // The unit text starts at field x plus 42, 6 units past the 36-wide edits; the 140-wide
        // name has no unit.
        if (r.unit)
            c.push_back({K::Static, r.unitId, r.unit, fx + 42, y + 2, r.unitCx, 8, disabled});
    }
    c.push_back({K::PushButton, kEditBreaker, "Edit", bx, 428 + d, bw, bh, kDisabled});
    c.push_back({K::PushButton, kCancelBreaker, "Cancel", bx + 48, 428 + d, bw, bh, kDisabled});
    c.push_back({K::PushButton, kApplyBreaker, "Apply", bx + 96, 428 + d, bw, bh, kDisabled});

    // The four 60-wide buttons start 70 apart at the group column, so the last ends 270 past it,
    // the width of the group boxes; the status line sits 17 below them.
    const int bottom = 450 + d;
    c.push_back({K::PushButton, kLoadFromFile, "Load from File", gx, bottom, 60, 14});
    // Install starts disabled; adopting a configuration enables it only while a unit is connected.
    c.push_back({K::PushButton, kInstallToUnit, "Install to Unit", gx + 70, bottom, 60, 14, kDisabled});
    c.push_back({K::PushButton, kSaveToFile, "Save to File", gx + 140, bottom, 60, 14});
    c.push_back({K::PushButton, kExit, "Exit", gx + 210, bottom, 60, 14});
    c.push_back({K::Static, kStatusLine, "", gx, bottom + 17, 270, 8});
    return t;
}

} // namespace

const DialogTemplate& BasicDlgTemplate(int id)
{
    // Static locals are built once, on the first call, and stay for the program's life.
    static const DialogTemplate large = Build(kLarge);
    static const DialogTemplate small = Build(kSmall);
    return id == kSmallTemplate ? small : large;
}

} // namespace qvdf_config
