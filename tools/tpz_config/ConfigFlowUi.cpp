/*
 * Forwards the start-up flow's requests to the main dialog. Status text reaches the dialog's
 * status control through the callback given to WxFlowUi. The port comes from a connect dialog held
 * here.
 */
#include "ConfigFlowUi.h"

#include "ConfigDlg.h"
#include "ConfigIds.h"
#include "Prompt.h"
#include "TpzConfigForms.h"

namespace tpz_config {

ConfigFlowUi::ConfigFlowUi(ConfigDlg& dialog)
    : WxFlowUi([&dialog](const std::string& text) { dialog.SetItemText(ConfigIds::kStatus, text); }), dialog_(dialog),
      connect_(&dialog, ConnectDlgForm())
{
}

// Returns the chosen port on OK and 0 on Cancel, which the start-up reads as the user backing out.
int ConfigFlowUi::ChooseConnection() { return Prompt::RunModal(connect_) == wxID_OK ? connect_.GetPort() : 0; }

void ConfigFlowUi::Redraw()
{
    dialog_.Refresh();
    dialog_.Update();
}

void ConfigFlowUi::ShowDemo() { dialog_.ShowDemo(); }

void ConfigFlowUi::ShowUnit(const PortSettings& ports, const TpzUnitConfig& config, bool fromUnit)
{
    dialog_.ShowUnit(ports, config, fromUnit);
}

} // namespace tpz_config
