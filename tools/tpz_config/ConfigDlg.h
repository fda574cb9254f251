#pragma once

#include "ConfigFields.h"
#include "EditPasswordSetting.h"
#include "EnumBox.h"
#include "PortSettings.h"
#include "StandardCts.h"
#include "TemplateDialog.h"
#include "TpzConfigEngine.h"
#include "TpzUnitConfig.h"

#include <set>
#include <string>
#include <wx/colour.h>

class DataExchange;

namespace tpz_config {

// How TpzConfig was started.
struct ConfigOptions {
    bool demoMode = false; // "DEMO" at the end of the command line: no unit, built-in values
    std::string editPassword = kDefaultEditPassword;
};

// The main dialog of TpzConfig (template 102): shows one KTPZ unit's
// configuration record and port settings, unlocks editing behind the edit
// password, applies edits to the record in memory, installs the record on
// the unit (write, commit, restart) and sets the unit's clock.
//
// The start-up is deferred: 100 ms after initialisation a one-shot timer
// fills the dialog with the demo values or runs the connect dialog and the
// attach sequence. Every unit operation runs on the GUI thread. The channel
// to the unit is the engine's; the dialog shows what its flows hand back.
class ConfigDlg : public TemplateDialog {
public:
    static constexpr int kStartupTimer = 100;
    static constexpr int kStartupDelayMs = 100;

    ConfigDlg(wxWindow* parent, ConfigOptions options);

    // Fields (record and port settings to the dialog and back).
    void LoadFields();
    bool StoreFields();
    bool ShowError(const std::string& text);
    void ShowStandardCTs();
    bool UsesStandardCTs() const;
    void OnSelectStandardCTs();

    // Start-up: the engine's start-up road, and what it hands the dialog
    // to show (in view mode).
    void ConnectToUnit();
    void ShowDemo();
    void ShowUnit(const PortSettings& ports, const TpzUnitConfig& config, bool fromUnit);

    // Viewing and editing.
    void SetEditMode(bool editing);
    void OnEdit();
    void OnCancelEdit();
    void OnApply();
    void OnInstall();
    void OnSetTime();
    void OnExit();

    int EditMode() const { return editMode_; }
    bool Applied() const { return applied_; }
    bool Loaded() const { return loaded_; }
    bool PasswordAccepted() const { return passwordAccepted_; }
    const TpzUnitConfig& Config() const { return config_; }
    TpzConfigEngine& Engine() { return engine_; }
    // What Exit does after its question: the port closed when it is open.
    void ShutDown();
    // The colour cue of a control: its highlighted background, or for the
    // standard ground over-current its red text.
    bool IsHighlighted(int id) const;
    static wxColour HighlightColour();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange& dx) override;
    void OnCancel() override;
    void OnTimer(int id) override;
    void OnSysCommand(int command) override;

private:
    void BindHandlers();
    void AddBoxItems();
    void ApplyColourCues();
    void SetHighlight(int id, bool on);

    ConfigOptions options_;

    // Values bound by the data exchange, and the standard CTs shown beside
    // them.
    ConfigFields fields_;
    EnumBox protocolBox_, baudBox_, parityBox_;
    StandardCts standard_;

    bool passwordAccepted_ = false;
    TpzConfigEngine engine_;
    TpzUnitConfig config_;
    PortSettings ports_;
    int editMode_ = 0;
    bool applied_ = false;
    bool loaded_ = false;
    // False while the record shown was not read from the unit (a failed
    // read left it blank), so Install asks before writing it.
    bool configFromUnit_ = false;
    std::set<int> highlighted_;
};

} // namespace tpz_config
