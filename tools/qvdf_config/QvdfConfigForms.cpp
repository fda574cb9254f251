/*
 * Builds this program's forms for the shared window_common Connect and About dialogs from dialog
 * templates and the ids in kConnectIds and kAboutItems. Each form is a function-local static,
 * built on its first request and returned by reference for the rest of the program's run. The
 * templates here are returned by value and stored inside the forms, so each template function runs
 * at most once.
 */
#include "QvdfConfigForms.h"

#include "ProgramIcon.h"
#include "Version.h"

namespace qvdf_config {

namespace {

// The note's room (its height and the gap above it) is three lines of
// text: hidden, it moves the controls below it back by whole line heights,
// onto the pixels they would have in a dialog without it.
DialogTemplate ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    // The Work Offline group, its text and its button share this anchor, so they keep their places
    // relative to one another.
    const unsigned bottom = Anchor::kLeft | Anchor::kBottom;
    return {150,
            "Connect...",
            179,
            135,
            8,
            {
                {K::GroupBox, kIdStatic, "Select QVDF Port", 7, 7, 165, 36},
                {K::Static, kIdStatic, "COM Port:", 14, 23, 40, 8, kRight},
                {K::DropDownList, kConnectIds.portList, "", 58, 21, 60, 100},
                {K::DefPushButton, kIdOk, "Connect", 122, 20, 44, 14},
                {K::Static, kConnectIds.refusedNote, "", 7, 47, 165, 20, kMultiLine, Anchor::kAll},
                {K::GroupBox, kIdStatic, "Work Offline", 7, 71, 165, 57, 0, bottom},
                {K::Static, kIdStatic,
                 "If you are not connected to an QVDF unit you can still edit configuration files off-line", 14, 83,
                 151, 24, kMultiLine, bottom},
                {K::PushButton, kConnectIds.workOffline, "Work Offline", 65, 109, 50, 14, 0, bottom},
            }};
}

DialogTemplate AboutTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    return {100,
            "About QVDF Configuration Tool",
            235,
            148,
            8,
            {
                {K::GroupBox, kIdStatic, "Application Information", 7, 7, 221, 52},
                {K::Picture, kAboutItems.picture, "", 14, 20, 24, 24},
                {K::Static, kIdStatic, "QVDF Configuration Tool", 46, 21, 175, 8},
                {K::Static, kAboutItems.version, "Version x.y.z", 46, 35, 175, 8},
                {K::GroupBox, kIdStatic, "Target Information", 7, 65, 221, 52},
                {K::Static, kAboutItems.firmware, "", 14, 79, 207, 8},
                {K::Static, kIdStatic, "Config Schema:", 14, 95, 60, 8},
                {K::Static, kAboutItems.schema, "", 78, 95, 40, 8},
                {K::DefPushButton, kIdOk, "OK", 92, 125, 50, 14},
            }};
}

} // namespace

const window_common::ConnectForm& ConnectDlgForm()
{
    // The same ids are given to the template's controls and to the form, so the dialog finds its
    // controls by these numbers.
    static const window_common::ConnectForm form{ConnectTemplate(), kConnectIds};
    return form;
}

const window_common::AboutForm& AboutDlgForm()
{
    // ProgramBitmap is passed as a function, not as a bitmap, so no picture is built when the form
    // is made; the firmware label prefix matches the one in CAboutDlg.
    static const window_common::AboutForm form{AboutTemplate(), kAboutItems, "Firmware Ver: ", ProgramBitmap,
                                               kVersionText};
    return form;
}

} // namespace qvdf_config
