#pragma once

#include "TemplateDialog.h"

class TpzMonitorDlg;

// "About TpzMonitor" (template 100): the program's version and what is
// known of the attached unit. A click or double click on the picture
// switches the main window's CPLD service panel (in service mode only).
class CAboutDlg : public TemplateDialog {
public:
    static constexpr int kVersion = 1056;
    static constexpr int kPicture = 1120;
    static constexpr int kFirmware = 1184;
    static constexpr int kSchema = 1186;

    explicit CAboutDlg(TpzMonitorDlg* main);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange& dx) override;

private:
    std::string version_;
};
