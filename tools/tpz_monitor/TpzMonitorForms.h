#pragma once

#include "CAboutDlg.h"
#include "ConnectDlg.h"

namespace tpz_monitor {

// TpzMonitor's texts, ids and templates of the dialogs the programs share,
// laid out as both KTPZ programs have them.

// "Connect to TPZ"; the dialog tries the chosen port (the start-up opens it
// and pings the unit).
constexpr window_common::ConnectIds kConnectIds{1000, 1001};
const window_common::ConnectForm& ConnectDlgForm();

// "About TpzMonitor"; a click on its picture switches the main window's
// CPLD service panel (in service mode only).
constexpr window_common::AboutItems kAboutItems{1120, 1056, 1184, 1186};
const window_common::AboutForm& AboutDlgForm();

} // namespace tpz_monitor
