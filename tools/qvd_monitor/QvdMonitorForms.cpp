#include "QvdMonitorForms.h"

#include "MonitorPictures.h"
#include "Version.h"

namespace qvd_monitor {

namespace {

// The note's room (its height and the gap above it) is three lines of
// text: hidden, it moves the controls below it back by whole line heights,
// onto the pixels they would have in a dialog without it.
DialogTemplate ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    return {129,
            "Connect to QVDF",
            167,
            76,
            8,
            {
                {K::GroupBox, kIdStatic, "Select COM Port", 7, 4, 153, 26},
                {K::Static, kIdStatic, "COM Port:", 14, 15, 40, 8, kRight},
                {K::DropDownList, kConnectIds.portList, "", 58, 13, 94, 100},
                {K::Static, kConnectIds.refusedNote, "", 7, 34, 153, 20, kMultiLine, Anchor::kAll},
                {K::DefPushButton, kIdOk, "Connect", 58, 58, 50, 14, 0, Anchor::kLeft | Anchor::kBottom},
            }};
}

DialogTemplate AboutTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    return {100,
            "About Monitor",
            220,
            118,
            8,
            {
                {K::GroupBox, kIdStatic, "Application Information", 7, 7, 206, 40},
                {K::Picture, kAboutItems.picture, "", 14, 18, 24, 24},
                {K::Static, kIdStatic, "QVDF/HQN Monitor", 46, 19, 160, 8},
                {K::Static, kAboutItems.version, "", 46, 31, 160, 8},
                {K::GroupBox, kIdStatic, "Target Information", 7, 51, 206, 40},
                {K::Static, kIdStatic, "Firmware Ver:", 14, 63, 60, 8},
                {K::Static, kAboutItems.firmware, "", 78, 63, 128, 8},
                {K::Static, kIdStatic, "Config Schema:", 14, 76, 60, 8},
                {K::Static, kAboutItems.schema, "", 78, 76, 40, 8},
                {K::DefPushButton, kIdCancel, "OK", 85, 97, 50, 14},
            }};
}

} // namespace

const window_common::ConnectForm& ConnectDlgForm()
{
    static const window_common::ConnectForm form{ConnectTemplate(), kConnectIds};
    return form;
}

const window_common::AboutForm& AboutDlgForm()
{
    static const window_common::AboutForm form{AboutTemplate(), kAboutItems, "", ProgramBitmap, kVersionText};
    return form;
}

} // namespace qvd_monitor
