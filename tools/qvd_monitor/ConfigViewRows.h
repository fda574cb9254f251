#pragma once

#include "DialogTemplate.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace qvd_monitor {

// The rows of the read-only configuration views: a label, read-only edits
// and an optional unit text, one row every kRowStep dialog units.
namespace ConfigViewRows {

constexpr int kTop = 18;
constexpr int kRowStep = 16;
constexpr int kLabelX = 14;
constexpr int kLabelCx = 110;
constexpr int kEditX = 128;
constexpr int kEditCx = 60;
constexpr int kCtCx = 22;
constexpr int kCtGap = 2;

inline int RowY(int row) { return kTop + row * kRowStep; }

// One value edit; unit is the text right of it ("Amps", "%").
inline void AddRow(std::vector<ControlTemplate>& controls, int row, const std::string& label, int id,
                   const std::string& unit = std::string())
{
    using K = ControlKind;
    const int y = RowY(row);
    controls.push_back({K::Static, kIdStatic, label, kLabelX, y + 2, kLabelCx, 8, DialogStyle::kRight});
    controls.push_back({K::Edit, id, "", kEditX, y, kEditCx, 12, DialogStyle::kReadOnly});
    if (!unit.empty())
        controls.push_back({K::Static, kIdStatic, unit, kEditX + kEditCx + 4, y + 2, 40, 8});
}

// A row of narrow edits, left to right in the order of ids.
inline void AddCtRow(std::vector<ControlTemplate>& controls, int row, std::initializer_list<int> ids)
{
    using K = ControlKind;
    const int y = RowY(row);
    controls.push_back({K::Static, kIdStatic, "CT Nos:", kLabelX, y + 2, kLabelCx, 8, DialogStyle::kRight});
    int x = kEditX;
    for (int id : ids) {
        controls.push_back({K::Edit, id, "", x, y, kCtCx, 12, DialogStyle::kReadOnly});
        x += kCtCx + kCtGap;
    }
}

// The group box around rows rows and the OK button below it; the dialog's
// height follows from the rows.
inline void AddFrame(std::vector<ControlTemplate>& controls, const std::string& group, int rows, int cx)
{
    using K = ControlKind;
    controls.insert(controls.begin(), {K::GroupBox, kIdStatic, group, 7, 4, cx - 14, RowY(rows) - 2});
    controls.push_back({K::DefPushButton, kIdOk, "OK", (cx - 50) / 2, RowY(rows) + 6, 50, 14});
}

inline int DialogHeight(int rows) { return RowY(rows) + 26; }

} // namespace ConfigViewRows

} // namespace qvd_monitor
