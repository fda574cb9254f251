/*
 * Builds the About dialog from a fixed template and fills its target group from a TargetInfo. The
 * constructor hands AboutDialog the template, the ids of the picture, version, firmware and schema
 * controls, the program bitmap and the version text. TargetTexts supplies the firmware line and
 * the schema number for the target group. target_ is a reference, so the TargetInfo must outlive
 * the dialog.
 */
#include "CAboutDlg.h"

#include "FirmwareText.h"
#include "FormatStr.h"
#include "ProgramIcon.h"
#include "TargetInfo.h"
#include "Version.h"

namespace qvdf_config {

namespace {

const DialogTemplate& AboutTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    // Built once on the first call and shared by every dialog made afterwards.
    static const DialogTemplate tmpl{100,
                                     "About QVDF Configuration Tool",
                                     235,
                                     148,
                                     8,
                                     {
                                         {K::GroupBox, kIdStatic, "Application Information", 7, 7, 221, 52},
                                         {K::Picture, CAboutDlg::kPicture, "", 14, 20, 24, 24},
                                         {K::Static, kIdStatic, "QVDF Configuration Tool", 46, 21, 175, 8},
                                         {K::Static, CAboutDlg::kVersion, "Version x.y.z", 46, 35, 175, 8},
                                         {K::GroupBox, kIdStatic, "Target Information", 7, 65, 221, 52},
                                         {K::Static, CAboutDlg::kFirmware, "", 14, 79, 207, 8},
                                         {K::Static, kIdStatic, "Config Schema:", 14, 95, 60, 8},
                                         {K::Static, CAboutDlg::kSchema, "", 78, 95, 40, 8},
                                         {K::DefPushButton, kIdOk, "OK", 92, 125, 50, 14},
                                     }};
    return tmpl;
}

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent, const TargetInfo& target)
    : AboutDialog(parent, AboutTemplate(), {kPicture, kVersion, kFirmware, kSchema}, ProgramBitmap(), kVersionText),
      target_(target)
{
}

AboutTargetTexts CAboutDlg::TargetTexts() const
{
    // The schema is printed as a plain decimal number; the firmware line carries the "Firmware
    // Ver: " prefix.
    return {FirmwareText(target_.connected, target_.schema, target_.build, target_.firmwareVersion, "Firmware Ver: "),
            FormatStr("%d", target_.schema)};
}

} // namespace qvdf_config
