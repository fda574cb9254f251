/*
 * Builds the main dialog's layout once and hands out the cached copy. The left column holds the
 * unit information, the RS-485 port and the customer alarms. The right column holds the CTs beside
 * the standard CTs, then the alarm thresholds and the buttons. Every edit starts read-only or
 * display-only and every button starts disabled, until the dialog's edit mode changes them. Each
 * drop-down has a hidden display-only edit at the same place.
 */
#include "ConfigDlgTemplate.h"

#include "ConfigIds.h"

namespace tpz_config {

namespace {

using namespace DialogStyle;
using K = ControlKind;

// Rows of 15 units: a label 2 units below the top of its 12-unit field.
constexpr int kRow = 15;

// A right-aligned 60-unit label at x 14, and the edit at x 78, which always gets kReadOnly added
// to the given style.
void AddLabelledEdit(DialogTemplate& t, int y, const char* label, int id, int width, unsigned style)
{
    t.controls.push_back({K::Static, kIdStatic, label, 14, y + 2, 60, 8, kRight});
    t.controls.push_back({K::Edit, id, "", 78, y, width, 12, style | kReadOnly});
}

DialogTemplate Build()
{
    using namespace ConfigIds;
    // Template 102, 481 by 314 units.
    DialogTemplate t{102, "KTPZ Configuration Tool", 481, 314, 8, {}, true};
    auto& c = t.controls;

    c.push_back({K::GroupBox, kIdStatic, "Unit Information", 7, 7, 226, 119});
    const int textIds[] = {kUnitName, kModelNo, kSerialNo, kSiteId, kTagNo};
    const char* textLabels[] = {"Unit Name:", "Model No:", "Serial No:", "Site ID:", "Tag No:"};
    // Rows at y 19, 34, 49, 64 and 79; kVA follows at 94 and volts at 109, all inside the group
    // running from 7 to 126.
    for (int i = 0; i < 5; ++i)
        AddLabelledEdit(t, 19 + kRow * i, textLabels[i], textIds[i], 148, kUpperCase);
    AddLabelledEdit(t, 19 + kRow * 5, "Nominal Power:", kKva, 40, kNumber);
    c.push_back({K::Static, kIdStatic, "kVA", 122, 19 + kRow * 5 + 2, 30, 8});
    AddLabelledEdit(t, 19 + kRow * 6, "Nominal Volts:", kVolts, 40, kNumber);
    c.push_back({K::Static, kIdStatic, "V", 122, 19 + kRow * 6 + 2, 30, 8});

    c.push_back({K::GroupBox, kIdStatic, "RS-485 Port", 7, 130, 226, 74});
    // Display-only: the address is shown from the port settings, never edited.
    AddLabelledEdit(t, 142, "Address:", kAddress, 40, kDisplayOnly);
    const int boxIds[] = {kProtocol, kBaud, kParity};
    const int shadowIds[] = {kProtocolShadow, kBaudShadow, kParityShadow};
    const char* boxLabels[] = {"Protocol:", "Baud Rate:", "Parity:"};
    for (int i = 0; i < 3; ++i) {
        // The rows fall at y 157, 172 and 187.
        int y = 157 + kRow * i;
        c.push_back({K::Static, kIdStatic, boxLabels[i], 14, y + 2, 60, 8, kRight});
        // The height of 60 includes the opened list.
        c.push_back({K::DropDownList, boxIds[i], "", 78, y, 80, 60});
        // Same place and width as its box, and hidden.
        c.push_back({K::Edit, shadowIds[i], "", 78, y, 80, 12, kDisplayOnly | kHidden});
    }

    c.push_back({K::GroupBox, kIdStatic, "Customer Alarms", 7, 208, 226, 89});
    const char* alarmLabels[] = {"Alarm #1:", "Alarm #2:", "Alarm #3:", "Alarm #4:", "Alarm #5:"};
    // Alarm rows run from y 220 to 280 inside the group that starts at 208.
    for (int i = 0; i < kAlarmCount; ++i)
        AddLabelledEdit(t, 220 + kRow * i, alarmLabels[i], kAlarmName[i], 148, kUpperCase);

    c.push_back({K::GroupBox, kIdStatic, "CTs", 240, 7, 156, 100});
    c.push_back({K::Static, kIdStatic, "Ratio", 290, 18, 60, 8, kCenter});
    c.push_back({K::Static, kIdStatic, "Auto-Zero", 352, 18, 40, 8, kCenter});
    c.push_back({K::GroupBox, kIdStatic, "Standard CTs", 400, 7, 74, 100});
    const char* rows[] = {"X", "Y", "Z", "Neutral", "Ground"};
    for (int i = 0; i < kCtCount; ++i) {
        // CT rows at y 29, 44, 59, 74 and 89, inside the 100-unit groups that start at 7.
        int y = 29 + kRow * i;
        c.push_back({K::Static, kIdStatic, rows[i], 246, y + 2, 40, 8, kRight});
        c.push_back({K::Edit, kCtPrimary[i], "", 290, y, 32, 12, kNumber | kReadOnly});
        c.push_back({K::Static, kIdStatic, ":", 323, y + 2, 6, 8, kCenter});
        c.push_back({K::Edit, kCtSecondary[i], "", 330, y, 20, 12, kNumber | kReadOnly});
        c.push_back({K::Edit, kAutoZero[i], "", 354, y, 38, 12, kDisplayOnly});
        c.push_back({K::Edit, kStdPrimary[i], "", 406, y, 32, 12, kDisplayOnly});
        c.push_back({K::Static, kIdStatic, ":", 439, y + 2, 6, 8, kCenter});
        c.push_back({K::Edit, kStdSecondary[i], "", 446, y, 22, 12, kDisplayOnly});
    }
    // Hidden until the standard CTs show that a CT is non-standard.
    c.push_back({K::Static, kNonStandardWarning, "WARNING:\nConfiguration uses non-standard CTs", 240, 110, 156, 18,
                 kHidden | kMultiLine});
    c.push_back({K::PushButton, kSelectStandard, "Click to Select", 400, 110, 74, 14});

    c.push_back({K::GroupBox, kIdStatic, "Alarm Thresholds", 240, 132, 234, 134});
    struct Threshold {
        const char* label;
        int id;
        const char* caption;
        unsigned style;
    };
    const Threshold thresholds[] = {
        {"Over Voltage:", kOverVoltage, "% (1% - 50% above nominal)", kNumber},
        {"Under Voltage:", kUnderVoltage, "% (1% - 100% below nominal)", kNumber},
        {"Phase Over-Current:", kPhaseOverCurrent, "% (10% - 200% of nominal)", kNumber},
        {"Neutral Over-Current:", kNeutralOverCurrent, "% (10% - 200% of nominal)", kNumber},
        {"Ground Over-Current:", kGroundOverCurrent, "Amps", kNumber},
        {"Frequency Deviation:", kFrequencyDeviation, "Hz (0.1Hz - 5Hz from nominal)", 0},
        {"Voltage THD:", kVoltageThd, "% (3% - 99%)", kNumber},
        {"Alarm Hysteresis:", kHysteresis, "Seconds (0-60 seconds)", kNumber},
    };
    // Threshold rows run from y 144 to 249.
    for (int i = 0; i < 8; ++i) {
        int y = 144 + kRow * i;
        const Threshold& th = thresholds[i];
        c.push_back({K::Static, kIdStatic, th.label, 246, y + 2, 82, 8, kRight});
        c.push_back({K::Edit, th.id, "", 331, y, 26, 12, th.style | kReadOnly});
        // The ground row's caption is cut to 22 units wide so the standard-value label fits at x
        // 384.
        bool ground = th.id == kGroundOverCurrent;
        c.push_back({K::Static, kIdStatic, th.caption, 360, y + 2, ground ? 22 : 110, 8});
        if (ground)
            c.push_back({K::Static, kStdGroundOverCurrent, "", 384, y + 2, 86, 8});
    }

    // Every button starts disabled; SetEditMode enables them.
    c.push_back({K::PushButton, kEdit, "Edit", 240, 274, 74, 14, kDisabled});
    c.push_back({K::PushButton, kCancelEdit, "Cancel", 320, 274, 74, 14, kDisabled});
    c.push_back({K::PushButton, kApply, "Apply", 400, 274, 74, 14, kDisabled});
    c.push_back({K::PushButton, kSetTime, "Set Time", 240, 292, 74, 14, kDisabled});
    c.push_back({K::PushButton, kInstall, "Install", 320, 292, 74, 14, kDisabled});
    c.push_back({K::PushButton, kExit, "Exit", 400, 292, 74, 14, kDisabled});
    // The status line sits at the bottom of the left column.
    c.push_back({K::Static, kStatus, "", 7, 302, 226, 8});
    return t;
}

} // namespace

const DialogTemplate& ConfigDlgTemplate()
{
    // Built on the first call; later calls return the same object.
    static const DialogTemplate tmpl = Build();
    return tmpl;
}

} // namespace tpz_config
