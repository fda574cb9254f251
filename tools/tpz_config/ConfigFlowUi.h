#pragma once

#include "ConnectDlg.h"
#include "TpzConfigUi.h"
#include "WxFlowUi.h"

namespace tpz_config {

class ConfigDlg;

// TpzConfig's start-up seam on the desktop: the flows' boxes through
// WxFlowUi, the status line, the one connect dialog of the start-up and the
// main dialog's fields.
class ConfigFlowUi : public WxFlowUi, public TpzConfigUi {
public:
    explicit ConfigFlowUi(ConfigDlg& dialog);

    int ChooseConnection() override;
    void Redraw() override;
    void ShowDemo() override;
    void ShowUnit(const PortSettings& ports, const TpzUnitConfig& config, bool fromUnit) override;

private:
    ConfigDlg& dialog_;
    window_common::ConnectDlg connect_;
};

} // namespace tpz_config
