#pragma once

#include "AboutDialog.h"

namespace qvdf_config {

struct TargetInfo;

// "About QVDF Configuration Tool" (template 100): the program's version
// and what is known of the attached unit.
class CAboutDlg : public AboutDialog {
public:
    static constexpr int kVersion = 1064;
    static constexpr int kFirmware = 1079;
    static constexpr int kSchema = 1081;
    static constexpr int kPicture = 1120;

    CAboutDlg(wxWindow* parent, const TargetInfo& target);

protected:
    AboutTargetTexts TargetTexts() const override;

private:
    const TargetInfo& target_;
};

} // namespace qvdf_config
