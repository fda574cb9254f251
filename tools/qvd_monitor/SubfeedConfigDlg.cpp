/*
 * Shows one subfeed's stored settings read-only, built like the panel dialog. It uses a seven-row
 * template made once. The values are taken from the configuration by SubfeedView for the given
 * panel and index, and written out as text when the dialog opens.
 */
#include "SubfeedConfigDlg.h"

#include "ConfigViewRows.h"

#include <string>

namespace qvd_monitor {

namespace {

constexpr int kWidth = 290;
constexpr int kRows = 7;

const DialogTemplate& SubfeedTemplate()
{
    using namespace ConfigViewRows;
    using D = SubfeedConfigDlg;
    // Built once on first use; rows 0 to 6 match kRows, and template 143 is sized by
    // DialogHeight(7).
    static const DialogTemplate tmpl = [] {
        std::vector<ControlTemplate> c;
        AddRow(c, 0, "Subfeed Name:", D::kName);
        AddCtRow(c, 1, {D::kCt[0], D::kCt[1], D::kCt[2], D::kCt[3], D::kCt[4], D::kCt[5]});
        AddRow(c, 2, "Breaker Rating:", D::kRating, "Amps");
        AddRow(c, 3, "Phase Over-Current Alarm:", D::kOverCurrentAlarm, "%");
        AddRow(c, 4, "Phase Over-Current Warning:", D::kOverCurrentWarning, "%");
        AddRow(c, 5, "Neutral Over-Current Setpoint:", D::kNeutralOverCurrent, "%");
        AddRow(c, 6, "Ground Over-Current Setpoint:", D::kGroundOverCurrent, "Amps");
        AddFrame(c, "Subfeed Configuration", kRows, kWidth);
        return DialogTemplate{143, "Subfeed Configuration", kWidth, DialogHeight(kRows), 8, c};
    }();
    return tmpl;
}

} // namespace

SubfeedConfigDlg::SubfeedConfigDlg(int panel, int index, const QvdfConfig& config, wxWindow* parent)
    : TemplateDialog(parent, SubfeedTemplate())
{
    // panel and index pick the subfeed whose settings fill values_.
    SubfeedView(config, panel, index, values_);
}

bool SubfeedConfigDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    const auto number = [this](int id, long long value) { SetItemText(id, std::to_string(value)); };
    SetItemText(kName, values_.Name);
    // CtNumbers must hold at most six entries, the size of kCt.
    for (size_t k = 0; k < values_.CtNumbers.size(); ++k)
        number(kCt[k], values_.CtNumbers[k]);
    number(kRating, values_.Rating);
    number(kOverCurrentAlarm, values_.OverCurrentAlarm);
    number(kOverCurrentWarning, values_.OverCurrentWarning);
    number(kNeutralOverCurrent, values_.NeutralOverCurrent);
    number(kGroundOverCurrent, values_.GroundOverCurrent);
    // Focus goes to OK; false is returned here, where the panel dialog returns true without moving
    // focus.
    GotoItem(kIdOk);
    return false;
}

} // namespace qvd_monitor
