#pragma once

#include "AboutDialog.h"

namespace qvd_monitor {

// "About Monitor" (template 100): the program's version and what is known
// of the attached unit.
class CAboutDlg : public AboutDialog {
public:
    static constexpr int kVersion = 1056;
    static constexpr int kFirmware = 1184;
    static constexpr int kSchema = 1186;
    static constexpr int kPicture = 144;

    explicit CAboutDlg(wxWindow* parent);

protected:
    AboutTargetTexts TargetTexts() const override;
};

} // namespace qvd_monitor
