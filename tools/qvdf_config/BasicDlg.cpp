/*
 * The QVDF-Config main dialog. The constructor builds it from the chosen template, sets up its
 * helpers and binds its handlers. OnInitDialog fills the combo boxes, makes every edit read-only,
 * and sets up the map on panel A with the panel-breakers view. It then starts a chain of timers:
 * map scroll setup, a full repaint, and a connect loop that repeats until a configuration is
 * loaded or the user agrees to exit. DoDataExchange moves the unit, panel and breaker fields,
 * refusing numbers beyond each field's maximum.
 */
#include "BasicDlg.h"

#include "BasicDlgIds.h"
#include "BasicDlgTemplate.h"
#include "DataExchange.h"
#include "FormatStr.h"
#include "OwnerDrawnCtrl.h"
#include "ProgramIcon.h"
#include "Prompt.h"
#include "QvdfConfigForms.h"
#include "TargetInfo.h"
#include "Version.h"

#include <wx/event.h>
#include <wx/textctrl.h>

namespace qvdf_config {

using namespace BasicDlgIds;

namespace {

const char* ProtocolName(int protocol)
{
    // Maps protocol codes to display names; any code outside 0 to 6 shows as "<Undefined>".
    switch (protocol) {
    case 0:
        return "<None>";
    case 1:
        return "Ostrum GZP";
    case 2:
        return "Modbus RTU";
    case 3:
        return "Built-In Test";
    case 4:
        return "Legacy HQN";
    case 5:
        return "DXQ Net";
    case 6:
        return "Calvex";
    default:
        return "<Undefined>";
    }
}

} // namespace

BasicDlg::BasicDlg(wxWindow* parent, int templateId, FlowTiming timing)
    : TemplateDialog(parent, BasicDlgTemplate(templateId)),
      ui_(*this, [this](const std::string& text) { SetStatus(text); }),
      engine_(program_common::TargetInfo::Current(), timing), map_(templateId, *this),
      unitTypeRadios_(*this, {kUnitTypeZy, kUnitTypeOther}), panelRadios_(*this, {kPanelA, kPanelB}),
      viewRadios_(*this, {kPanelBreakers, kAuxiliaryBreakers})
{
    SetIcon(ProgramIcon());
    BindHandlers();
}

void BasicDlg::BindHandlers()
{
    OnClicked(kInstallToUnit, [this] { OnInstallToUnit(); });
    OnClicked(kExit, [this] { OnExit(); });
    // Each panel and view click first cancels an open edit, then switches, then repaints the map.
    OnClicked(kPanelA, [this] { CancelOpenEdit(), SelectPanel(0, false), RefreshMap(); });
    OnClicked(kPanelB, [this] { CancelOpenEdit(), SelectPanel(1, false), RefreshMap(); });
    OnClicked(kPanelBreakers, [this] { CancelOpenEdit(), SelectView(true), RefreshMap(); });
    OnClicked(kAuxiliaryBreakers, [this] { CancelOpenEdit(), SelectView(false), RefreshMap(); });
    OnClicked(kUnitTypeZy, [this] { OnUnitType(true); });
    OnClicked(kUnitTypeOther, [this] { OnUnitType(false); });
    OnClicked(kEditUnit, [this] { BeginEdit(kUnitEdit); });
    OnClicked(kEditPanel, [this] { BeginEdit(kPanelEdit); });
    OnClicked(kEditBreaker, [this] { BeginEdit(kBreakerEdit); });
    // All three Cancel buttons pass 2 to EndEdit and all three Apply buttons pass 1, whatever
    // section they belong to.
    OnClicked(kCancelUnit, [this] { EndEdit(2); });
    OnClicked(kCancelPanel, [this] { EndEdit(2); });
    OnClicked(kCancelBreaker, [this] { EndEdit(2); });
    OnClicked(kApplyUnit, [this] { EndEdit(1); });
    OnClicked(kApplyPanel, [this] { EndEdit(1); });
    OnClicked(kApplyBreaker, [this] { EndEdit(1); });
    OnClicked(kLoadFromFile, [this] { LoadFromFile(); });
    OnClicked(kSaveToFile, [this] { OnSaveToFile(); });

    // Moves and wheel turns over the dialog reach the map as well; the map
    // converts the point from the dialog's coordinates. While the window
    // scrolls (a screen too low for it), a wheel turn beside the map
    // scrolls the window alone, so that one notch moves one thing; over the
    // map the map takes it.
    ControlParent().Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        // Skip lets the dialog's own handlers still see the move.
        map_.ForwardMouseMove(ControlParent(), event.GetPosition());
        event.Skip();
    });
    ControlParent().Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        // While the window scrolls, the map gets no wheel turns forwarded from here.
        if (!Scrolls())
            map_.ForwardWheel(event.GetWheelRotation());
        event.Skip();
    });
}

bool BasicDlg::OnInitDialog()
{
    EnableAboutItem("&About QVDF-Config...");
    SetTitle(FormatStr("QVDF Config Tool [Version: %s]", kVersionText));
    FillBoxes();
    // Every edit starts read-only and out of the tab order.
    for (int id : {kUnitName, kUnitAddress, kPanelName, kPanelPassword, kBreakerName, kPosition, kPoles, kRating,
                   kOcAlarm, kOcWarning, kUcAlarm, kNeutralAlarm, kGroundAlarm, kHysteresis})
        ProtectItem(id, true);
    map_.Init(*ItemAs<OwnerDrawnCtrl>(kMap));
    map_.SetConfig(&config_);
    map_.Place(*Item(kMapPlaceholder));

    panelRadios_.Select(kPanelA);
    // The unit-type radios start disabled, with neither one checked.
    unitTypeRadios_.Enable(false);
    unitTypeRadios_.Clear();
    SelectPanel(0, true);
    viewRadios_.Select(kPanelBreakers);
    SelectView(true);
    UpdateData(false);
    // Starts the startup chain 150 ms after the dialog is set up.
    SetTimer(kTimerStartupScroll, 150);
    return true;
}

void BasicDlg::FillBoxes()
{
    // The boxes are attached by the data exchange; fill them once now.
    DataExchange attach(*this, false);
    // Attaching first binds the boxes to their controls, so that the items added below go into the
    // controls.
    attach.Control(kProtocol, protocolBox_);
    attach.Control(kBaud, baudBox_);
    attach.Control(kParity, parityBox_);
    // Only protocols 1, 2 and 6 are offered; each item's data is its protocol code.
    for (int protocol : {1, 2, 6})
        protocolBox_.AddItem(ProtocolName(protocol), protocol);
    protocolBox_.SetShadow(ItemAs<wxTextCtrl>(kProtocolShadow));
    protocolBox_.SetReadOnly(true);
    for (int baud : {4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800})
        baudBox_.AddItem(FormatStr("%d", baud), baud);
    baudBox_.SetShadow(ItemAs<wxTextCtrl>(kBaudShadow));
    baudBox_.SetReadOnly(true);
    // Each item's data is its parity code (NONE 0, ODD 1, EVEN 2), so the list order differs from
    // the code order.
    parityBox_.AddItem("NONE", 0);
    parityBox_.AddItem("EVEN", 2);
    parityBox_.AddItem("ODD", 1);
    parityBox_.SetShadow(ItemAs<wxTextCtrl>(kParityShadow));
    parityBox_.SetReadOnly(true);
}

bool BasicDlg::DoDataExchange(DataExchange& dx)
{
    // The record fields are 16-bit words: a larger number is refused with
    // the standard prompt rather than stored as its low bits.
    constexpr unsigned kWord = 0xFFFF;
    dx.Text(kUnitName, unitName_);
    // The address is limited to 0 to 65535.
    dx.UInt(kUnitAddress, unitAddress_, 0, kWord);
    dx.Control(kProtocol, protocolBox_);
    dx.Control(kBaud, baudBox_);
    dx.Control(kParity, parityBox_);
    dx.Text(kPanelName, panelName_);
    dx.Text(kPanelPassword, panelPassword_);
    dx.Text(kBreakerName, fields_.name);
    dx.UInt(kPosition, fields_.position, 0, FieldMaximum(BreakerField::Position));
    dx.UInt(kPoles, fields_.poles, 0, FieldMaximum(BreakerField::Poles));
    dx.UInt(kRating, fields_.rating, 0, FieldMaximum(BreakerField::Rating));
    dx.UInt(kOcAlarm, fields_.ocAlarm, 0, FieldMaximum(BreakerField::OcAlarm));
    dx.UInt(kOcWarning, fields_.ocWarning, 0, FieldMaximum(BreakerField::OcWarning));
    dx.UInt(kUcAlarm, fields_.ucAlarm, 0, FieldMaximum(BreakerField::UcAlarm));
    dx.UInt(kNeutralAlarm, fields_.neutralAlarm, 0, FieldMaximum(BreakerField::NeutralAlarm));
    dx.UInt(kGroundAlarm, fields_.groundAlarm, 0, FieldMaximum(BreakerField::GroundAlarm));
    dx.UInt(kHysteresis, fields_.hysteresis, 0, FieldMaximum(BreakerField::Hysteresis));
    // A refused field makes the exchange return false, so the dialog keeps its old data.
    return !dx.Failed();
}

void BasicDlg::OnTimer(int id)
{
    switch (id) {
    case kTimerStartupScroll:
        // Each step kills its own timer before starting the next, so the 150, 75 and 80 ms steps
        // each run once.
        KillTimer(id);
        map_.SetupScroll();
        SetTimer(kTimerStartupRefresh, 75);
        return;
    case kTimerStartupRefresh:
        KillTimer(id);
        RefreshMap();
        Refresh();
        Update();
        SetTimer(kTimerStartupConnect, 80);
        return;
    case kTimerStartupConnect:
        KillTimer(id);
        // Tries to connect until a configuration is loaded; after each failure, Yes to the exit
        // question closes the dialog and No tries again.
        for (;;) {
            OnConnect();
            if (Loaded())
                return;
            if (Prompt::Message("Do you want to exit?", Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
                TemplateDialog::OnCancel();
                return;
            }
        }
    default:
        TemplateDialog::OnTimer(id);
    }
}

void BasicDlg::OnAppMessage(const AppMessage& message)
{
    // Only kForceRefresh is handled; other application messages are ignored.
    if (message.Message() != kForceRefresh)
        return;
    map_.SetupScroll();
    map_.RefreshView();
}

void BasicDlg::OnSysCommand(int command)
{
    // The low four bits are masked off before the command is compared with kAboutCommand.
    if ((command & 0xFFF0) != kAboutCommand)
        return;
    window_common::CAboutDlg about(this, AboutDlgForm(), program_common::TargetInfo::Current());
    Prompt::RunModal(about);
}

void BasicDlg::SetStatus(const std::string& text) { SetItemText(kStatusLine, text); }

void BasicDlg::RefreshMap() { map_.Refresh(); }

} // namespace qvdf_config
