/*
 * Declares the read-only panel settings dialog: the control ids its template rows are built with
 * and that OnInitDialog fills, and the values read from the configuration at construction.
 */
#pragma once

#include "ConfigViewValues.h"
#include "TemplateDialog.h"

namespace qvd_monitor {

// "Panel Alarm Configuration" (template 141): a panel's own settings and
// its main feed, read only.
class PanelConfigDlg : public TemplateDialog {
public:
    static constexpr int kPanelName = 1002;
    static constexpr int kMainVoltageRating = 1057;
    static constexpr int kOverVoltage = 1058;
    static constexpr int kUnderVoltage = 1059;
    static constexpr int kSubfeedCnt = 1003;
    static constexpr int kBreakerCnt = 1004;
    // The six CT number fields; entry k shows MainFeed.CtNumbers[k].
    static constexpr int kCt[6] = {1069, 1065, 1066, 1067, 1068, 1070};
    static constexpr int kRating = 1060;
    static constexpr int kOverCurrentAlarm = 1062;
    static constexpr int kOverCurrentWarning = 1063;
    static constexpr int kNeutralOverCurrent = 1071;
    static constexpr int kGroundOverCurrent = 1072;

    PanelConfigDlg(int panel, const QvdfConfig& config, wxWindow* parent);

protected:
    bool OnInitDialog() override;

private:
    // Filled by PanelView in the constructor.
    PanelViewValues values_;
};

} // namespace qvd_monitor
