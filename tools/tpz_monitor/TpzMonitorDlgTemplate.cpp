/*
 * Builds the main window's dialog template once: a list of controls in dialog units, each with its
 * kind, id, caption, position, size and style. Build lays out the voltage and current tables
 * through AddTable, then the metering, alarm, frequency, clock and event-log groups, then the CPLD
 * service panel through AddCpldBoxes, and last the bottom row. The panel's group boxes, check
 * boxes and EPO button start hidden, and so does every table field listed in kDetailFieldIds; the
 * window shows them later by id. TpzMonitorDlgTemplate keeps the built template in a
 * function-local static, so every caller gets the same instance.
 */
#include "TpzMonitorDlgTemplate.h"

#include "MonitorIds.h"

namespace tpz_monitor {

namespace {

using namespace DialogStyle;
using namespace MonitorIds;
using K = ControlKind;

// Every value field is 42 by 12, and the column headers use the same width so each header centres
// over its field.
constexpr int kFieldCx = 42;
constexpr int kFieldCy = 12;
// Value fields are display-only and right-aligned; kBottomRow anchors the bottom row's controls to
// the left and bottom edges.
constexpr unsigned kField = kDisplayOnly | kRight;
constexpr unsigned kBottomRow = Anchor::kLeft | Anchor::kBottom;

// One table row: its label, the y of its fields, and one field id per header column.
struct Row {
    const char* label;
    int y;
    int ids[6]; // 0: no field in that column
};

// A group of value fields: column headers, right-aligned row labels and the
// fields, detailed-view fields hidden.
void AddTable(DialogTemplate& t, int headerY, const char* const (&headers)[6], const int (&columns)[6], const Row* rows,
              int rowCount)
{
    auto& c = t.controls;
    for (int i = 0; i < 6; ++i)
        c.push_back({K::Static, kIdStatic, headers[i], columns[i], headerY, kFieldCx, 8, kCenter});
    for (int r = 0; r < rowCount; ++r) {
        // The label sits at x 10, 2 units below the field's top, so the 8-high text lines up with
        // the 12-high field beside it.
        c.push_back({K::Static, kIdStatic, rows[r].label, 10, rows[r].y + 2, 40, 8, kRight});
        for (int i = 0; i < 6; ++i) {
            int id = rows[r].ids[i];
            if (id == 0)
                continue;
            // Every field id is checked against kDetailFieldIds; a match adds kHidden, so the
            // field exists from the start but stays hidden until the detailed view shows it.
            bool detail = false;
            for (int d : kDetailFieldIds)
                detail = detail || d == id;
            c.push_back({K::Edit, id, "", columns[i], rows[r].y, kFieldCx, kFieldCy,
                         kField | (detail ? unsigned(kHidden) : 0u)});
        }
    }
}

void AddCpldBoxes(DialogTemplate& t, const std::array<int, 16>& ids, const char* const (&captions)[16], int x1, int x2,
                  int cx, unsigned style)
{
    // Bits 0 to 7 take the x1 column and bits 8 to 15 the x2 column, on row bit % 8; for example,
    // bit 11 lands at x2, y 400.
    static const int rows[8] = {364, 376, 388, 400, 412, 424, 436, 448};
    for (int bit = 0; bit < 16; ++bit)
        t.controls.push_back(
            {K::CheckBox, ids[size_t(bit)], captions[bit], bit < 8 ? x1 : x2, rows[bit % 8], cx, 10, style});
}

DialogTemplate Build()
{
    // The window as built has the panel's full height, 490 units; with the panel hidden,
    // ShowCpldPanel takes kCpldStripUnits (123) off, which leaves 367.
    DialogTemplate t{102, "KTPZ Monitor Tool", 559, 490, 8, {}, true};
    auto& c = t.controls;

    c.push_back({K::GroupBox, kIdStatic, "Voltages", 6, 2, 342, 79});
    static const char* const vHeaders[6] = {"Va", "Vb", "Vc", "Vx", "Vy", "Vz"};
    static const int vColumns[6] = {54, 102, 150, 204, 252, 300};
    // Rows are 16 units apart (30, 46, 62), below the headers at y 14.
    static const Row vRows[] = {
        {"VLL RMS:", 30, {1001, 1003, 1005, 1007, 1012, 1015}},
        {"VLN RMS:", 46, {1040, 1041, 1042, 1010, 1013, 1016}},
        {"THD:", 62, {1002, 1004, 1006, 1011, 1014, 1017}},
    };
    AddTable(t, 14, vHeaders, vColumns, vRows, 3);
    // The line at x 198 falls in the gap between the Vc column (150 + 42) and the Vx column at
    // 204, splitting the two voltage sets.
    c.push_back({K::VertLine, kIdStatic, "", 198, 14, 1, 64});

    c.push_back({K::GroupBox, kIdStatic, "Currents", 6, 84, 342, 143});
    static const char* const iHeaders[6] = {"Ix", "Iy", "Iz", "In", "Ig", "Load"};
    static const int iColumns[6] = {54, 102, 150, 198, 246, 300};
    // The In and Ig columns have only RMS and CF fields, and Load has no THD or KF field; those
    // cells hold 0.
    static const Row iRows[] = {
        {"RMS:", 112, {1018, 1025, 1032, 1039, 1046, 1106}}, {"CF:", 128, {1020, 1027, 1034, 1045, 1049, 1102}},
        {"THD:", 144, {1019, 1026, 1033, 0, 0, 0}},          {"KF:", 160, {1021, 1028, 1035, 0, 0, 0}},
        {"Power:", 176, {1022, 1029, 1036, 0, 0, 1103}},     {"kVA:", 192, {1023, 1030, 1037, 0, 0, 1104}},
        {"PF:", 208, {1024, 1031, 1038, 0, 0, 1105}},
    };
    AddTable(t, 96, iHeaders, iColumns, iRows, 7);
    // "Total" stands at y 162, over the Load column, just above the Power row at y 176.
    c.push_back({K::Static, kIdStatic, "Total", 300, 162, kFieldCx, 8, kCenter});
    // The line at x 294 separates the Load column (x 300) from the phase and ground currents.
    c.push_back({K::VertLine, kIdStatic, "", 294, 96, 1, 128});

    c.push_back({K::GroupBox, kIdStatic, "Metering", 6, 231, 342, 30});
    c.push_back({K::Static, kIdStatic, "kWh:", 10, 245, 40, 8, kRight});
    c.push_back({K::Edit, kKwhField, "", 54, 243, kFieldCx, kFieldCy, kField});
    c.push_back({K::PushButton, kResetKwh, "< Reset kWh", 102, 241, 50, 16});

    c.push_back({K::GroupBox, kAlarmsGroup, "Alarms", 6, 264, 342, 78});
    static const char* const alarmCaptions[15] = {
        "Over Voltage:",   "Under Voltage:", "Frequency Deviation:",  "Xfrmr Over Temp:",     "Phase Over Current:",
        "Phase Rotation:", "Phase Loss:",    "Neutral Over Current:", "Ground Over Current:", "Voltage THD:",
        "CUSTOMER #1:",    "CUSTOMER #2:",   "CUSTOMER #3:",          "CUSTOMER #4:",         "CUSTOMER #5:"};
    static const int alarmColumns[3] = {12, 126, 222};
    // k / 5 picks the column and k % 5 the row, 12 units apart from y 276; for example, k 12
    // ("CUSTOMER #3:") goes to x 222, y 300, and the customer boxes are 108 wide instead of 90.
    for (int k = 0; k < 15; ++k)
        c.push_back({K::CheckBox, kAlarmBoxIds[size_t(k)], alarmCaptions[k], alarmColumns[k / 5], 276 + 12 * (k % 5),
                     k < 10 ? 90 : 108, 10, kTextLeft | kDisplayOnly});

    c.push_back({K::GroupBox, kIdStatic, "Frequency", 354, 2, 60, 31});
    c.push_back({K::Static, kFrequencyField, "", 358, 15, 52, 10, kCenter});
    c.push_back({K::GroupBox, kIdStatic, "Device Time", 420, 2, 132, 31});
    c.push_back({K::Static, kClockField, "", 423, 15, 74, 10, kCenter});
    c.push_back({K::PushButton, kSetTime, "< Set Time", 498, 12, 48, 16});
    c.push_back({K::GroupBox, kIdStatic, "Event Log", 354, 36, 198, 306});
    c.push_back({K::ListView, kEventList, "", 360, 48, 186, 288, kGridLines});

    // The service panel fills y 345 to 465, the strip that kCpldStripUnits removes while it is
    // hidden.
    c.push_back({K::GroupBox, kCpldReadGroupId, "CPLD Read", 6, 345, 222, 120, kHidden});
    static const char* const readCaptions[16] = {
        "Relay Card Input:", "Remote EPO NC:",    "Remote EPO NO:",    "Over Temp Alarm:",  "Over Temp Shutdown:",
        "Customer Alarm 1:", "Customer Alarm 2:", "Customer Alarm 3:", "Customer Alarm 4:", "Customer Alarm 5:",
        "Silence Button:",   "EPO Button:",       "Is QVDF?",          "Reserved 13:",      "Reserved 14:",
        "Reserved 15:"};
    // The read boxes are display-only: they show the input word and cannot be ticked by the user.
    AddCpldBoxes(t, kCpldReadBoxIds, readCaptions, 12, 126, 90, kTextLeft | kDisplayOnly | kHidden);
    c.push_back({K::GroupBox, kCpldWriteGroupId, "CPLD Write", 234, 345, 228, 120, kHidden});
    static const char* const writeCaptions[16] = {
        "Relay Output 1:",       "Relay Output 2:", "Relay Output 3:",   "Relay Output 4:",
        "Relay Output 5:",       "Red LED Output:", "Green LED Output:", "Buzzer Output:",
        "Summary Alarm Output:", "Reserved 9:",     "Reserved 10:",      "Reserved 11:",
        "Reserved 12:",          "Reserved 13:",    "Reserved 14:",      "Reserved 15:"};
    // "Summary Alarm Output:" needs a little more than the usual 90 units.
    AddCpldBoxes(t, kCpldWriteBoxIds, writeCaptions, 240, 360, 98, kTextLeft | kHidden);
    c.push_back({K::GroupBox, kEpoGroup, "EPO", 468, 345, 84, 120, kHidden});
    // Trigger EPO starts both hidden and disabled, so showing the panel alone does not make it
    // clickable.
    c.push_back({K::PushButton, kTriggerEpo, "Trigger EPO", 483, 381, 54, 48, kHidden | kDisabled});

    // The bottom row is anchored to the bottom edge, so it moves up with the edge when the window
    // loses the panel strip.
    c.push_back({K::Static, kStatusLine, "Monitor Tool Build No:", 6, 473, 228, 10, 0, kBottomRow});
    c.push_back({K::PushButton, kResetAlarms, "Reset Alarms", 384, 471, 50, 16, 0, kBottomRow});
    c.push_back({K::PushButton, kClearLog, "Clear Log", 444, 471, 50, 16, 0, kBottomRow});
    c.push_back({K::PushButton, kExit, "Exit", 502, 471, 50, 16, 0, kBottomRow});
    return t;
}

} // namespace

const DialogTemplate& TpzMonitorDlgTemplate()
{
    // Built on the first call only; C++ initialises a function-local static once, even under
    // concurrent first calls.
    static const DialogTemplate tmpl = Build();
    return tmpl;
}

} // namespace tpz_monitor
