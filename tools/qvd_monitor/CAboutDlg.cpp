/*
 * Gives the About box its fixed layout and hands AboutDialog the ids of the picture, version,
 * firmware and schema fields, along with the program's bitmap and version text. TargetTexts
 * supplies the two target strings. It reads the process's TargetInfo each time it is called, so
 * the box shows whatever the start-up or attach steps last wrote.
 */
#include "CAboutDlg.h"

#include "FirmwareText.h"
#include "FormatStr.h"
#include "MonitorPictures.h"
#include "TargetInfo.h"
#include "Version.h"

namespace qvd_monitor {

namespace {

const DialogTemplate& AboutTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    // The template is static and built once. Its coordinates are dialog units. The OK button
    // carries the cancel id, so pressing it closes the box the same way Escape does.
    static const DialogTemplate tmpl{100,
                                     "About Monitor",
                                     220,
                                     118,
                                     8,
                                     {
                                         {K::GroupBox, kIdStatic, "Application Information", 7, 7, 206, 40},
                                         {K::Picture, CAboutDlg::kPicture, "", 14, 18, 24, 24},
                                         {K::Static, kIdStatic, "QVDF/HQN Monitor", 46, 19, 160, 8},
                                         {K::Static, CAboutDlg::kVersion, "", 46, 31, 160, 8},
                                         {K::GroupBox, kIdStatic, "Target Information", 7, 51, 206, 40},
                                         {K::Static, kIdStatic, "Firmware Ver:", 14, 63, 60, 8},
                                         {K::Static, CAboutDlg::kFirmware, "", 78, 63, 128, 8},
                                         {K::Static, kIdStatic, "Config Schema:", 14, 76, 60, 8},
                                         {K::Static, CAboutDlg::kSchema, "", 78, 76, 40, 8},
                                         {K::DefPushButton, kIdCancel, "OK", 85, 97, 50, 14},
                                     }};
    return tmpl;
}

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent)
    : AboutDialog(parent, AboutTemplate(), {kPicture, kVersion, kFirmware, kSchema}, ProgramBitmap(), kVersionText)
{
}

AboutTargetTexts CAboutDlg::TargetTexts() const
{
    // The shared instance is read in place, so a later attach is seen the next time the box is
    // opened.
    const TargetInfo& target = TargetInfo::Current();
    // The template has its own "Firmware Ver:" caption.
    return {FirmwareText(target.connected, target.schemaVersion, target.firmwareBuild, target.firmwareVersion, ""),
            FormatStr("%d", target.schemaVersion)};
}

} // namespace qvd_monitor
