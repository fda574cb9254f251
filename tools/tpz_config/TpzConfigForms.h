#pragma once

#include "CAboutDlg.h"
#include "ConnectDlg.h"

namespace tpz_config {

// TpzConfig's texts, ids and templates of the dialogs the programs share,
// laid out as both KTPZ programs have them.

// "Connect to KTPZ"; the dialog only chooses the port, the start-up opens
// it.
constexpr window_common::ConnectIds kConnectIds{1015, 1016};
const window_common::ConnectForm& ConnectDlgForm();

// "About TpzConfig".
constexpr window_common::AboutItems kAboutItems{1120, 1056, 1184, 1186};
const window_common::AboutForm& AboutDlgForm();

} // namespace tpz_config
