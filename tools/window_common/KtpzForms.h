#pragma once

#include "CAboutDlg.h"
#include "ConnectDlg.h"

#include <string>

namespace window_common {

// The connect dialog (template 132) and the About box (template 100) as
// both KTPZ programs lay them out; they differ in their texts and ids.

// "Connect to <unit>" with the group "Select <unit> Port".
DialogTemplate KtpzConnectTemplate(const std::string& unit, const ConnectIds& ids);
// "About <program>", with name beside the program's picture, which has
// pictureStyle.
DialogTemplate KtpzAboutTemplate(const std::string& program, const std::string& name, unsigned pictureStyle,
                                 const AboutItems& items);

} // namespace window_common
