/*
 * Shows one panel's stored settings and its main feed in a read-only dialog. The template is built
 * once from labelled rows. The constructor pulls the panel's values out of the configuration
 * through PanelView, and OnInitDialog writes them into the template's controls as text.
 */
#include "PanelConfigDlg.h"

#include "ConfigViewRows.h"

#include <string>

namespace qvd_monitor {

namespace {

constexpr int kWidth = 290;
constexpr int kRows = 12;

const DialogTemplate& PanelTemplate()
{
    using namespace ConfigViewRows;
    using D = PanelConfigDlg;
    // Built on the first call and kept as a function-local static, so every panel dialog shares
    // one template; the rows 0 to 11 match kRows, and the frame spans all twelve.
    static const DialogTemplate tmpl = [] {
        std::vector<ControlTemplate> c;
        AddRow(c, 0, "Panel Name:", D::kPanelName);
        AddRow(c, 1, "Main Voltage Rating:", D::kMainVoltageRating, "Volts");
        AddRow(c, 2, "Over Voltage Setpoint:", D::kOverVoltage, "%");
        AddRow(c, 3, "Under Voltage Setpoint:", D::kUnderVoltage, "%");
        AddRow(c, 4, "Subfeed Count:", D::kSubfeedCnt);
        AddRow(c, 5, "Breaker Count:", D::kBreakerCnt);
        // Row 6 holds the six CT number fields in kCt order, X first.
        AddCtRow(c, 6, {D::kCt[0], D::kCt[1], D::kCt[2], D::kCt[3], D::kCt[4], D::kCt[5]});
        AddRow(c, 7, "Main Breaker Rating:", D::kRating, "Amps");
        AddRow(c, 8, "Phase Over-Current Alarm:", D::kOverCurrentAlarm, "%");
        AddRow(c, 9, "Phase Over-Current Warning:", D::kOverCurrentWarning, "%");
        AddRow(c, 10, "Neutral Over-Current Setpoint:", D::kNeutralOverCurrent, "%");
        AddRow(c, 11, "Ground Over-Current Setpoint:", D::kGroundOverCurrent, "Amps");
        AddFrame(c, "Panel Configuration", kRows, kWidth);
        return DialogTemplate{141, "Panel Alarm Configuration", kWidth, DialogHeight(kRows), 8, c};
    }();
    return tmpl;
}

} // namespace

PanelConfigDlg::PanelConfigDlg(int panel, const QvdfConfig& config, wxWindow* parent)
    : TemplateDialog(parent, PanelTemplate())
{
    // values_ is filled here, once, for the given panel; OnInitDialog only displays it.
    PanelView(config, panel, values_);
}

bool PanelConfigDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    // Numbers show in plain decimal; a rating of 225, for example, becomes "225".
    const auto number = [this](int id, long long value) { SetItemText(id, std::to_string(value)); };
    SetItemText(kPanelName, values_.PanelName);
    number(kMainVoltageRating, values_.MainVoltageRating);
    number(kOverVoltage, values_.OverVoltageSetpoint);
    number(kUnderVoltage, values_.UnderVoltageSetpoint);
    number(kSubfeedCnt, values_.SubfeedCnt);
    number(kBreakerCnt, values_.BreakerCnt);
    // CtNumbers must hold no more than six entries, the size of kCt; a shorter list leaves the
    // rest of the CT fields as the template made them.
    for (size_t k = 0; k < values_.MainFeed.CtNumbers.size(); ++k)
        number(kCt[k], values_.MainFeed.CtNumbers[k]);
    number(kRating, values_.MainFeed.Rating);
    number(kOverCurrentAlarm, values_.MainFeed.OverCurrentAlarm);
    number(kOverCurrentWarning, values_.MainFeed.OverCurrentWarning);
    number(kNeutralOverCurrent, values_.MainFeed.NeutralOverCurrent);
    number(kGroundOverCurrent, values_.MainFeed.GroundOverCurrent);
    // Returns true without moving focus, unlike the subfeed dialog, which puts focus on OK.
    return true;
}

} // namespace qvd_monitor
