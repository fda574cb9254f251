#pragma once

#include "TemplateDialog.h"

struct TargetInfo;

// "About QVDF Configuration Tool" (template 100): the program's version
// and what is known of the attached unit.
class CAboutDlg : public TemplateDialog {
public:
    static constexpr int kVersion = 1064;
    static constexpr int kFirmware = 1079;
    static constexpr int kSchema = 1081;
    static constexpr int kPicture = 1120;

    CAboutDlg(wxWindow* parent, const TargetInfo& target);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange& dx) override;

private:
    const TargetInfo& target_;
    std::string version_;
};
