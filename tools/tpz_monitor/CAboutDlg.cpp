/*
 * Builds TpzMonitor's About box from a fixed template and hands AboutDialog the ids of its four
 * filled controls, the program bitmap and the version text. When a main window is given, a click
 * and a double click on the picture both call that window's ToggleCpldPanel. TargetTexts builds
 * the firmware and schema lines from the current target info each time it is called.
 */
#include "CAboutDlg.h"

#include "ProgramIcon.h"
#include "TargetInfo.h"
#include "TpzMonitorDlg.h"
#include "UnitAttach.h"
#include "Version.h"

namespace tpz_monitor {

namespace {

const DialogTemplate& AboutTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    // The static is built on the first call and kept, so the returned reference stays valid for
    // every dialog built from it.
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
    : AboutDialog(main, AboutTemplate(), {kPicture, kVersion, kFirmware, kSchema}, ProgramBitmap(), kVersionText)
{
    // Without a main window, the picture is shown but nothing happens when it is clicked.
    if (main) {
        OnClicked(kPicture, [main] { main->ToggleCpldPanel(); });
        OnDoubleClicked(kPicture, [main] { main->ToggleCpldPanel(); });
    }
}

AboutTargetTexts CAboutDlg::TargetTexts() const
{
    const tpz_common::TargetInfo& target = tpz_common::TargetInfo::Current();
    return {AboutFirmwareText(target), AboutSchemaText(target)};
}

} // namespace tpz_monitor
