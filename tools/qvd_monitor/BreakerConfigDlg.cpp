/*
 * Lays out and fills the read-only breaker view. The template is built once: ten rows of label and
 * read-only edit, with a CT row of three narrow edits, all wrapped in a group box with OK below.
 * The constructor copies one breaker's values out of the config into values_. OnInitDialog then
 * writes those values into the edits as text.
 */
#include "BreakerConfigDlg.h"

#include "ConfigViewRows.h"

#include <string>

namespace qvd_monitor {

namespace {

constexpr int kWidth = 240;
constexpr int kRows = 10;

const DialogTemplate& BreakerTemplate()
{
    using namespace ConfigViewRows;
    using D = BreakerConfigDlg;
    // The lambda runs only on the first call; every dialog after that shares the same template.
    static const DialogTemplate tmpl = [] {
        std::vector<ControlTemplate> c;
        AddRow(c, 0, "Panel Name:", D::kPanelName);
        AddRow(c, 1, "Breaker Name:", D::kName);
        AddRow(c, 2, "Pole Position:", D::kSlot);
        AddRow(c, 3, "Pole Count:", D::kPoles);
        AddCtRow(c, 4, {D::kCt[0], D::kCt[1], D::kCt[2]});
        AddRow(c, 5, "Breaker Rating:", D::kRating, "Amps");
        AddRow(c, 6, "Over-Current Alarm:", D::kOverCurrentAlarm, "%");
        AddRow(c, 7, "Over-Current Warning:", D::kOverCurrentWarning, "%");
        AddRow(c, 8, "Under-Current Alarm:", D::kUnderCurrentAlarm, "%");
        AddRow(c, 9, "Hysteresis:", D::kHysteresis, "Seconds");
        // AddFrame puts the group box first in the control order, RowY(10) - 2 = 176 units tall.
        AddFrame(c, "Breaker Configuration", kRows, kWidth);
        // The height is DialogHeight(10) = 18 + 10 × 16 + 26 = 204 dialog units.
        return DialogTemplate{140, "Breaker Alarm Configuration", kWidth, DialogHeight(kRows), 8, c};
    }();
    return tmpl;
}

} // namespace

BreakerConfigDlg::BreakerConfigDlg(int panel, int index, const QvdfConfig& config, wxWindow* parent)
    : TemplateDialog(parent, BreakerTemplate())
{
    BreakerView(config, panel, index, values_);
}

bool BreakerConfigDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    // Numbers are shown as plain decimal text, with no unit and no range check.
    const auto number = [this](int id, uint32_t value) { SetItemText(id, std::to_string(value)); };
    SetItemText(kPanelName, values_.PanelName);
    SetItemText(kName, values_.Name);
    number(kSlot, values_.Slot);
    number(kPoles, values_.Poles);
    for (size_t k = 0; k < values_.CtNumbers.size(); ++k)
        number(kCt[k], values_.CtNumbers[k]);
    number(kRating, values_.Rating);
    number(kOverCurrentAlarm, values_.OverCurrentAlarm);
    number(kOverCurrentWarning, values_.OverCurrentWarning);
    number(kUnderCurrentAlarm, values_.UnderCurrentAlarm);
    number(kHysteresis, values_.Hysteresis);
    // The focus goes to OK rather than to the first read-only edit.
    GotoItem(kIdOk);
    return false;
}

} // namespace qvd_monitor
