/*
 * Sets up TpzConfig's main dialog. The constructor builds it from the template and binds the
 * buttons. Initialisation caps the text edits, fills the three drop-down boxes and arms the
 * one-shot start-up timer, whose tick runs ConnectToUnit. DoDataExchange binds every control to
 * fields_ with range checks; LoadFields and StoreFields drive it through UpdateData. The system
 * menu's About item opens the about box over the shared TargetInfo.
 */
#include "ConfigDlg.h"

#include "ConfigDlgTemplate.h"
#include "ConfigIds.h"
#include "DataExchange.h"
#include "FormatStr.h"
#include "ProgramIcon.h"
#include "Prompt.h"
#include "TargetInfo.h"
#include "TextLimit.h"
#include "TpzConfigForms.h"
#include "Version.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace tpz_config {

using namespace ConfigIds;

namespace {

// The most bytes the user may put into an identification or alarm text.
constexpr size_t kTextLimit = 20;

// One drop-down entry: the text shown and the value stored in the record for it.
struct BoxItem {
    const char* text;
    int value;
};
// The list order is the display order, not the value order; parity shows NONE, EVEN, ODD for the
// values 0, 2, 1.
const BoxItem kProtocols[] = {{"MODBUS", 2}, {"DXQ NET", 5}, {"CALVEX", 6}};
const BoxItem kBauds[] = {{"4800", 4800},   {"7812", 7812},     {"9600", 9600},     {"19200", 19200},  {"38400", 38400},
                          {"57600", 57600}, {"115200", 115200}, {"230400", 230400}, {"460800", 460800}};
const BoxItem kParities[] = {{"NONE", 0}, {"EVEN", 2}, {"ODD", 1}};

} // namespace

// engine_ is declared after options_ in the class, so options_ has already been moved in when
// engine_ reads demoMode.
ConfigDlg::ConfigDlg(wxWindow* parent, ConfigOptions options)
    : TemplateDialog(parent, ConfigDlgTemplate()), options_(std::move(options)),
      engine_(program_common::TargetInfo::Current(), options_.demoMode)
{
    BindHandlers();
}

void ConfigDlg::BindHandlers()
{
    OnClicked(kEdit, [this] { OnEdit(); });
    OnClicked(kCancelEdit, [this] { OnCancelEdit(); });
    OnClicked(kApply, [this] { OnApply(); });
    OnClicked(kInstall, [this] { OnInstall(); });
    OnClicked(kExit, [this] { OnExit(); });
    OnClicked(kSetTime, [this] { OnSetTime(); });
    OnClicked(kSelectStandard, [this] { OnSelectStandardCTs(); });
}

bool ConfigDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    EnableAboutItem("&About TpzConfig...");
    SetIcon(ProgramIcon());
    SetTitle(FormatStr("KTPZ CONFIG TOOL [Version: %s]", kVersionText));

    // The five identification edits each take at most kTextLimit (20) bytes.
    for (int id : {kUnitName, kModelNo, kSerialNo, kSiteId, kTagNo})
        TextLimit::Apply(*ItemAs<wxTextCtrl>(id), kTextLimit);
    AddBoxItems();
    for (int id : kAlarmName)
        TextLimit::Apply(*ItemAs<wxTextCtrl>(id), kTextLimit);

    // The unit work runs from the timer after initialisation returns, 100 ms later, not inside
    // OnInitDialog.
    SetTimer(kStartupTimer, kStartupDelayMs);
    return true;
}

void ConfigDlg::AddBoxItems()
{
    struct Box {
        EnumBox& box;
        int shadow;
        const BoxItem* items;
        size_t count;
    };
    // Each box gets its entries, the hidden display-only edit laid over it in the template, and
    // starts read-only.
    Box boxes[] = {{protocolBox_, kProtocolShadow, kProtocols, std::size(kProtocols)},
                   {baudBox_, kBaudShadow, kBauds, std::size(kBauds)},
                   {parityBox_, kParityShadow, kParities, std::size(kParities)}};
    for (Box& b : boxes) {
        for (size_t i = 0; i < b.count; ++i)
            b.box.AddItem(b.items[i].text, b.items[i].value);
        b.box.SetShadow(ItemAs<wxTextCtrl>(b.shadow));
        b.box.SetReadOnly(true);
    }
}

void ConfigDlg::OnTimer(int id)
{
    // Any other timer goes to the base class.
    if (id != kStartupTimer) {
        TemplateDialog::OnTimer(id);
        return;
    }
    // Killed first so the one-shot timer cannot fire again while ConnectToUnit blocks in its modal
    // flows.
    KillTimer(kStartupTimer);
    ConnectToUnit();
}

void ConfigDlg::OnSysCommand(int command)
{
    // The low four bits of a system command are masked off before the comparison.
    if ((command & 0xFFF0) == kAboutCommand) {
        window_common::CAboutDlg about(this, AboutDlgForm(), program_common::TargetInfo::Current(), options_.demoMode);
        Prompt::RunModal(about);
        return;
    }
    TemplateDialog::OnSysCommand(command);
}

// When loading, values go to the controls; when saving, they are read back and range-checked. The
// result is false if any check failed.
bool ConfigDlg::DoDataExchange(DataExchange& dx)
{
    ConfigFields& f = fields_;
    dx.Text(kUnitName, f.unitName);
    dx.Text(kModelNo, f.modelNo);
    dx.Text(kSerialNo, f.serialNo);
    dx.Text(kSiteId, f.siteId);
    dx.Text(kTagNo, f.tagNo);
    // The unit holds kVA and volts in 16 bits: a larger value is refused
    // rather than stored cut to its low 16 bits.
    dx.UInt(kKva, f.kva, 0, 65535);
    dx.UInt(kVolts, f.volts, 0, 65535);
    dx.Control(kProtocol, protocolBox_);
    dx.Control(kBaud, baudBox_);
    dx.Control(kParity, parityBox_);
    for (int i = 0; i < kCtCount; ++i) {
        // CT primaries run from 50 to 4000 and secondaries from 1 to 5.
        dx.UInt(kCtPrimary[i], f.ctPrimary[i], 50, 4000);
        dx.UInt(kCtSecondary[i], f.ctSecondary[i], 1, 5);
        // The auto-zero currents follow from kVA and volts (StoreFields
        // computes and checks them); the read-only edits only show them.
        if (!dx.Saving())
            dx.Float(kAutoZero[i], f.autoZero[i]);
    }
    // The ranges the exchange enforces here are not always the ones the template captions show:
    // over voltage accepts 0 to 50, phase over-current 0 to 200.
    dx.UInt(kOverVoltage, f.overVoltage, 0, 50);
    dx.UInt(kUnderVoltage, f.underVoltage, 0, 100);
    dx.UInt(kPhaseOverCurrent, f.phaseOverCurrent, 0, 200);
    dx.UInt(kNeutralOverCurrent, f.neutralOverCurrent, 0, 200);
    dx.UInt(kGroundOverCurrent, f.groundOverCurrent, 0, 50);
    // The only threshold kept as a float.
    dx.Float(kFrequencyDeviation, f.frequencyDeviation, 0.0f, 5.0f);
    dx.UInt(kVoltageThd, f.voltageThd, 0, 99);
    dx.UInt(kHysteresis, f.hysteresis, 0, 60);
    for (int i = 0; i < kAlarmCount; ++i)
        dx.Text(kAlarmName[i], f.alarmNames[i]);
    return !dx.Failed();
}

// Always returns false, so a caller can return ShowError(...) directly.
bool ConfigDlg::ShowError(const std::string& text)
{
    Prompt::Message(text, Prompt::Buttons::Ok, Prompt::Icon::Error);
    return false;
}

} // namespace tpz_config
