/*
 * Builds the shared connect and About forms with TpzConfig's ids and texts, each once on first
 * call. The returned references stay valid for the rest of the program.
 */
#include "TpzConfigForms.h"

#include "KtpzForms.h"
#include "ProgramIcon.h"
#include "Version.h"

namespace tpz_config {

const window_common::ConnectForm& ConnectDlgForm()
{
    static const window_common::ConnectForm form{window_common::KtpzConnectTemplate("KTPZ", kConnectIds), kConnectIds};
    return form;
}

const window_common::AboutForm& AboutDlgForm()
{
    static const window_common::AboutForm form{
        window_common::KtpzAboutTemplate("TpzConfig", "KTPZ Configuration Tool", 0, kAboutItems), kAboutItems,
        "Firmware Ver: ", ProgramBitmap, kVersionText};
    return form;
}

} // namespace tpz_config
