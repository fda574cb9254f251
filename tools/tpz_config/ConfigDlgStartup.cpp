// The deferred start-up of the main dialog: the start-up road runs in the
// engine; the dialog shows what it hands over and ends when it says so.
#include "ConfigDlg.h"

#include "ConfigFlowUi.h"
#include "DemoValues.h"

namespace tpz_config {

void ConfigDlg::ConnectToUnit()
{
    ConfigFlowUi ui(*this);
    if (engine_.Start(ui) == ConfigStartup::Result::kEnd)
        TemplateDialog::OnCancel();
}

void ConfigDlg::ShowDemo()
{
    FillDemoValues(ports_, config_);
    configFromUnit_ = true;
    LoadFields();
    SetEditMode(false);
    SetTitle("KTPZ Configuration Tool [DemoMode]");
}

void ConfigDlg::ShowUnit(const PortSettings& ports, const TpzUnitConfig& config, bool fromUnit)
{
    ports_ = ports;
    config_ = config;
    configFromUnit_ = fromUnit;
    LoadFields();
    SetEditMode(false);
}

} // namespace tpz_config
