#pragma once

#include "AboutDialog.h"

namespace tpz_monitor {

class TpzMonitorDlg;

// "About TpzMonitor" (template 100): the program's version and what is
// known of the attached unit. A click or double click on the picture
// switches the main window's CPLD service panel (in service mode only).
class CAboutDlg : public AboutDialog {
public:
    static constexpr int kVersion = 1056;
    static constexpr int kPicture = 1120;
    static constexpr int kFirmware = 1184;
    static constexpr int kSchema = 1186;

    explicit CAboutDlg(TpzMonitorDlg* main);

protected:
    AboutTargetTexts TargetTexts() const override;
};

} // namespace tpz_monitor
