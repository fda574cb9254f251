#pragma once

#include "DialogFlowUi.h"
#include "EnumBox.h"
#include "PropertyRules.h"
#include "QvdfConfig.h"
#include "QvdfConfigEngine.h"
#include "RadioGroup.h"
#include "SelectionMemory.h"
#include "TemplateDialog.h"
#include "UserMap.h"
#include "UserMapOwner.h"

#include <string>

namespace qvdf_config {

// The one window of QVDF-Config (template 171 or 172): the panel map on the
// left; unit, panel and breaker properties with Edit, Cancel and Apply on
// the right; file and install commands at the bottom; the status line
// below them. It connects to a unit (or works offline on files) through a
// chain of one-shot start-up timers, and every unit operation runs on the
// GUI thread behind the progress box. The channel to the unit and the
// attach state are the engine's; the dialog shows what its flows hand back.
class BasicDlg : public TemplateDialog, public UserMapOwner {
public:
    static constexpr int kTimerStartupScroll = 32770;
    static constexpr int kTimerStartupRefresh = 32771;
    static constexpr int kTimerStartupConnect = 32769;
    // Posted to itself after a file was adopted: the map sets up its
    // scroll range and redraws.
    static constexpr int kForceRefresh = 1;

    enum EditMode { kNoEdit = 0, kUnitEdit = 1, kPanelEdit = 2, kBreakerEdit = 3 };

    BasicDlg(wxWindow* parent, int templateId, FlowTiming timing = {});

    // Start-up and unit operations.
    void OnConnect();
    void AdoptConfig();
    void DetectUnitType();
    bool InstallToUnit();
    void OnInstallToUnit();
    bool ResetUnitConfig();
    void OnExit();

    // Panel, view and selection.
    void SelectPanel(int panel, bool force);
    void SelectView(bool panelBreakers);
    void SelectBreaker(int type, int index) override;
    void EditSelected() override;
    bool EditOpen() const override { return editMode_ != kNoEdit; }
    void OnUnitType(bool zy);

    // Editing.
    void BeginEdit(int mode);
    // action 1 applies, 2 cancels; with no edit open, cancel asks to exit.
    void EndEdit(int action);

    // The configuration file commands.
    bool LoadFromFile();
    void OnSaveToFile();

    // The map's context menu, on its selected slot.
    void OnAddBreakerOne() override { AddBreakerAtSelection(1); }
    void OnAddBreakerTwo() override { AddBreakerAtSelection(2); }
    void OnAddBreakerThree() override { AddBreakerAtSelection(3); }
    void OnAddBreakerSubfeed() override;
    void OnDeleteBreaker() override;

    // Adding and deleting on the current view's free or occupied places;
    // each shows its own refusals and questions. The index of the new
    // record, or -1; true when a record was deleted.
    int AddBreaker(int panel, unsigned slotNumber, int poles, int positionIndex);
    bool DeleteBreaker(int panel, int index) { return DeleteRecord(panel, kSelectBreaker, index); }
    bool DeleteSubfeed(int panel, int index) { return DeleteRecord(panel, kSelectSubfeed, index); }
    // Runs the "Add Subfeed" dialog for a place (placement in panel at
    // position index d, or auxiliary place d) and adds what it chose.
    int AddSubfeedAt(int panel, int placement, int d);

    int EditModeNow() const { return editMode_; }
    int Panel() const { return panel_; }
    int View() const { return view_; }
    bool Connected() const { return engine_.Connected(); }
    bool Offline() const { return engine_.Offline(); }
    const QvdfConfig& Config() const { return config_; }
    QvdfConfig& Config() { return config_; }
    const SelectionMemory& Selection() const { return selection_; }
    const SelectionMemory::Entry& CurrentSelection() const { return selection_.Get(panel_, view_); }
    QvdfConfigEngine& Engine() { return engine_; }
    // What Exit does after its question: an open edit cancelled, the port
    // closed and both flags cleared. The dialog stays.
    void ShutDown();
    DialogFlowUi& Ui() { return ui_; }
    UserMap& Map() { return map_; }
    // Puts a configuration in the dialog as a load does (tests, offline).
    void Adopt(const QvdfConfig& config, bool offline);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange& dx) override;
    void OnOK() override { EndEdit(1); }
    void OnCancel() override { EndEdit(2); }
    void OnTimer(int id) override;
    void OnAppMessage(const AppMessage& message) override;
    void OnSysCommand(int command) override;

private:
    void BindHandlers();
    void FillBoxes();
    bool Loaded() const { return engine_.Connected() || engine_.Offline(); }
    // Replaces the configuration (cancelling an open edit) and adopts it;
    // the remembered selections stay where it has their records.
    void TakeConfig(const QvdfConfig& config);
    void LoadUnitGroup();
    void LoadPanelGroup();
    void LoadBreakerFields(int type, int index);
    bool StoreBreakerFields(int type, int index);
    void EnableBreakerRows(int type);
    void BeginBreakerEdit();
    void EndBreakerEdit();
    void CheckCurrentSetpoints();
    // Before the selection, panel or configuration changes under it: an
    // open edit is applied, and one whose values are refused is cancelled
    // so that nothing typed for one record lands in another.
    void ApplyOpenEdit();
    void CancelOpenEdit();
    void CloseGroup(int edit, int cancel, int apply);
    void RefreshMap();
    void AddBreakerAtSelection(int poles);
    // Asks, then deletes a breaker (kind 2) or subfeed (kind 3) record.
    bool DeleteRecord(int panel, int kind, int index);
    // The map shows the remembered selection of the current panel and view.
    void SyncMapSelection();
    void SetStatus(const std::string& text);

    DialogFlowUi ui_;
    QvdfConfigEngine engine_;
    QvdfConfig config_;
    int editMode_ = kNoEdit;
    int panel_ = 0;
    int view_ = 0;
    SelectionMemory selection_;
    UserMap map_;
    // The unit type shows no choice while it is unknown or does not apply.
    RadioGroup unitTypeRadios_, panelRadios_, viewRadios_;

    // Values bound by the data exchange.
    std::string unitName_;
    unsigned unitAddress_ = 0;
    EnumBox protocolBox_, baudBox_, parityBox_;
    std::string panelName_, panelPassword_;
    BreakerFields fields_;
};

} // namespace qvdf_config
