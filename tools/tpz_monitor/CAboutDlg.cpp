#include "CAboutDlg.h"

#include "DataExchange.h"
#include "FormatStr.h"
#include "ProgramIcon.h"
#include "TargetInfo.h"
#include "TpzMonitorDlg.h"
#include "UnitAttach.h"
#include "Version.h"

#include <wx/statbmp.h>

namespace {

const DialogTemplate& AboutTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{100,
                                     "About TpzMonitor",
                                     220,
                                     118,
                                     8,
                                     {
                                         {K::GroupBox, kIdStatic, "Application Information", 7, 7, 206, 40},
                                         {K::Picture, CAboutDlg::kPicture, "", 14, 18, 24, 24, kSunken | kNotify},
                                         {K::Static, kIdStatic, "KTPZ Monitor Tool", 46, 19, 160, 8},
                                         {K::Static, CAboutDlg::kVersion, "", 46, 31, 160, 8},
                                         {K::GroupBox, kIdStatic, "Target Information", 7, 51, 206, 40},
                                         {K::Static, CAboutDlg::kFirmware, "", 14, 63, 192, 8},
                                         {K::Static, kIdStatic, "Config Schema:", 14, 76, 60, 8},
                                         {K::Static, CAboutDlg::kSchema, "", 78, 76, 40, 8},
                                         {K::DefPushButton, kIdOk, "OK", 85, 97, 50, 14},
                                     }};
    return tmpl;
}

} // namespace

CAboutDlg::CAboutDlg(TpzMonitorDlg* main)
    : TemplateDialog(main, AboutTemplate()), version_(FormatStr("Version: %s", kVersionText))
{
    ItemAs<wxStaticBitmapBase>(kPicture)->SetBitmap(ProgramBitmap());
    if (main) {
        OnClicked(kPicture, [main] { main->ToggleCpldPanel(); });
        OnDoubleClicked(kPicture, [main] { main->ToggleCpldPanel(); });
    }
}

bool CAboutDlg::DoDataExchange(DataExchange& dx)
{
    dx.Text(kVersion, version_);
    return !dx.Failed();
}

bool CAboutDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    const TargetInfo& target = TargetInfo::Current();
    SetItemText(kFirmware, AboutFirmwareText(target));
    SetItemText(kSchema, AboutSchemaText(target));
    return true;
}
