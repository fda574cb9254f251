#pragma once

#include "CAboutDlg.h"
#include "ConnectDlg.h"

namespace qvdf_config {

// QVDF-Config's texts, ids and templates of the dialogs the programs share.

// "Connect..." (template 150): the COM ports, or Work Offline on
// configuration files; the dialog only chooses, the start-up opens the
// port.
constexpr window_common::ConnectIds kConnectIds{1024, 1025, 1056};
const window_common::ConnectForm& ConnectDlgForm();

// "About QVDF Configuration Tool" (template 100).
constexpr window_common::AboutItems kAboutItems{1120, 1064, 1079, 1081};
const window_common::AboutForm& AboutDlgForm();

} // namespace qvdf_config
