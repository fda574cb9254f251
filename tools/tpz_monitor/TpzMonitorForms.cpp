/*
 * Builds the Connect and About forms once each, as function-local statics, from the shared KTPZ
 * templates filled with TpzMonitor's ids, texts, program bitmap and version text.
 */
#include "TpzMonitorForms.h"

#include "KtpzForms.h"
#include "ProgramIcon.h"
#include "Version.h"

namespace tpz_monitor {

const window_common::ConnectForm& ConnectDlgForm()
{
    static const window_common::ConnectForm form{window_common::KtpzConnectTemplate("TPZ", kConnectIds), kConnectIds};
    return form;
}

const window_common::AboutForm& AboutDlgForm()
{
    using namespace DialogStyle;
    static const window_common::AboutForm form{
        window_common::KtpzAboutTemplate("TpzMonitor", "KTPZ Monitor Tool", kSunken | kNotify, kAboutItems),
        kAboutItems, "Firmware Ver: ", ProgramBitmap, kVersionText};
    return form;
}

} // namespace tpz_monitor
