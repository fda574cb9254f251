#pragma once

#include "ConfigViewValues.h"
#include "TemplateDialog.h"

namespace qvd_monitor {

// "Subfeed Configuration" (template 143): one subfeed's stored settings,
// read only.
class SubfeedConfigDlg : public TemplateDialog {
public:
    static constexpr int kName = 1002;
    // X, Y, Z, N, G, second G, left to right.
    static constexpr int kCt[6] = {1069, 1065, 1066, 1067, 1068, 1070};
    static constexpr int kRating = 1060;
    static constexpr int kOverCurrentAlarm = 1062;
    static constexpr int kOverCurrentWarning = 1063;
    static constexpr int kNeutralOverCurrent = 1071;
    static constexpr int kGroundOverCurrent = 1072;

    SubfeedConfigDlg(int panel, int index, const QvdfConfig& config, wxWindow* parent);

protected:
    bool OnInitDialog() override;

private:
    SubfeedViewValues values_;
};

} // namespace qvd_monitor
