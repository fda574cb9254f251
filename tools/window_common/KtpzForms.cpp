/*
 * Lays out the KTPZ connect and About templates. The controls a dialog fills take their ids from
 * the caller, and the fixed captions use kIdStatic.
 */
#include "KtpzForms.h"

namespace window_common {

DialogTemplate KtpzConnectTemplate(const std::string& unit, const ConnectIds& ids)
{
    using namespace DialogStyle;
    using K = ControlKind;
    // Connect is the default button with kIdOk, so Enter reaches ConnectDlg's OnOK and through it
    // OnConnect. The refused-ports note is anchored on all sides, and the button to the left and
    // bottom.
    return {132,
            "Connect to " + unit,
            164,
            97,
            8,
            {
                {K::GroupBox, kIdStatic, "Select " + unit + " Port", 7, 7, 150, 34},
                {K::Static, kIdStatic, "COM Port:", 14, 21, 40, 8, kRight},
                {K::DropDownList, ids.portList, "", 58, 19, 90, 100},
                {K::Static, ids.refusedNote, "", 7, 45, 150, 26, kMultiLine, Anchor::kAll},
                {K::DefPushButton, kIdOk, "Connect", 57, 76, 50, 14, 0, Anchor::kLeft | Anchor::kBottom},
            }};
}

DialogTemplate KtpzAboutTemplate(const std::string& program, const std::string& name, unsigned pictureStyle,
                                 const AboutItems& items)
{
    using namespace DialogStyle;
    using K = ControlKind;
    // The version, firmware and schema statics start empty for CAboutDlg to fill; only name and
    // the captions are fixed here.
    return {100,
            "About " + program,
            220,
            118,
            8,
            {
                {K::GroupBox, kIdStatic, "Application Information", 7, 7, 206, 40},
                {K::Picture, items.picture, "", 14, 18, 24, 24, pictureStyle},
                {K::Static, kIdStatic, name, 46, 19, 160, 8},
                {K::Static, items.version, "", 46, 31, 160, 8},
                {K::GroupBox, kIdStatic, "Target Information", 7, 51, 206, 40},
                {K::Static, items.firmware, "", 14, 63, 192, 8},
                {K::Static, kIdStatic, "Config Schema:", 14, 76, 60, 8},
                {K::Static, items.schema, "", 78, 76, 40, 8},
                {K::DefPushButton, kIdOk, "OK", 85, 97, 50, 14},
            }};
}

} // namespace window_common
