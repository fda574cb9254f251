#pragma once

#include "ConfigViewValues.h"
#include "TemplateDialog.h"

namespace qvd_monitor {

// "Breaker Alarm Configuration" (template 140): one breaker's stored
// settings, read only. OK closes it; no stored value is checked against an
// edit range, so an odd stored value never keeps the view open.
class BreakerConfigDlg : public TemplateDialog {
public:
    static constexpr int kPanelName = 1002;
    static constexpr int kName = 1056;
    static constexpr int kSlot = 1057;
    static constexpr int kPoles = 1058;
    static constexpr int kCt[3] = {1059, 1060, 1061};
    static constexpr int kRating = 1066;
    static constexpr int kOverCurrentAlarm = 1062;
    static constexpr int kOverCurrentWarning = 1063;
    static constexpr int kUnderCurrentAlarm = 1064;
    static constexpr int kHysteresis = 1065;

    BreakerConfigDlg(int panel, int index, const QvdfConfig& config, wxWindow* parent);

protected:
    bool OnInitDialog() override;

private:
    BreakerViewValues values_;
};

} // namespace qvd_monitor
