#pragma once

#include "CAboutDlg.h"
#include "ConnectDlg.h"

namespace qvd_monitor {

// QvdMonitor's texts, ids and templates of the dialogs the programs share.

// "Connect to QVDF" (template 129); the dialog tries the chosen port (the
// start-up opens it and asks the unit).
constexpr window_common::ConnectIds kConnectIds{1042, 1043};
const window_common::ConnectForm& ConnectDlgForm();

// "About Monitor" (template 100), with a caption of its own before the
// firmware text.
constexpr window_common::AboutItems kAboutItems{144, 1056, 1184, 1186};
const window_common::AboutForm& AboutDlgForm();

} // namespace qvd_monitor
