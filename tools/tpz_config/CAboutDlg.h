#pragma once

#include "AboutDialog.h"

namespace tpz_config {

// "About TpzConfig" (template 100): the program's version and what is known
// of the attached unit.
class CAboutDlg : public AboutDialog {
public:
    static constexpr int kVersion = 1056;
    static constexpr int kFirmware = 1184;
    static constexpr int kSchema = 1186;
    static constexpr int kPicture = 1120;

    CAboutDlg(wxWindow* parent, bool demoMode);

protected:
    AboutTargetTexts TargetTexts() const override;

private:
    bool demoMode_;
};

} // namespace tpz_config
