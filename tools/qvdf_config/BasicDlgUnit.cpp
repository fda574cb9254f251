// Connecting, adopting a configuration, installing and leaving.
#include "BasicDlg.h"

#include "BasicDlgIds.h"
#include "Prompt.h"
#include "UnitTypeFlow.h"

namespace qvdf_config {

using namespace BasicDlgIds;

void BasicDlg::OnConnect()
{
    QvdfConfig taken;
    switch (engine_.Connect(taken, ui_)) {
    case ConnectOutcome::Cancelled:
        return;
    case ConnectOutcome::Connected:
        TakeConfig(taken);
        RefreshMap();
        return;
    case ConnectOutcome::Offline:
        TakeConfig(taken);
        PostAppMessage(kForceRefresh);
        return;
    }
}

void BasicDlg::Adopt(const QvdfConfig& config, bool offline)
{
    if (offline)
        engine_.MarkOffline();
    TakeConfig(config);
}

void BasicDlg::TakeConfig(const QvdfConfig& config)
{
    // The open edit belongs to a record of the configuration that goes.
    CancelOpenEdit();
    config_ = config;
    AdoptConfig();
}

void BasicDlg::AdoptConfig()
{
    // A remembered selection names the record at its place in the sorted
    // records; where the configuration shows none there, it becomes none.
    for (PanelBlock& block : config_.Panels) {
        block.SortBreakers(false, nullptr);
        block.SortSubfeeds(false, nullptr);
    }
    map_.Rebuild();
    selection_.KeepOnly([this](int panel, int view, int type, int index) {
        return map_.Model().RecordSlot(panel, view, type, index) >= 0;
    });
    EnableItem(kInstallToUnit, engine_.Connected());
    const bool a = config_.Panels[0].Panel.Installed;
    EnableItem(kPanelA, a);
    EnableItem(kPanelB, config_.Panels[1].Panel.Installed);
    if (config_.IsLargePanel()) {
        unitTypeRadios_.Enable(true);
        DetectUnitType();
    } else {
        unitTypeRadios_.Enable(false);
        unitTypeRadios_.Clear();
    }
    if (a) {
        panelRadios_.Select(kPanelA);
        SelectPanel(0, true);
    } else {
        panelRadios_.Select(kPanelB);
        unitTypeRadios_.Enable(false);
        unitTypeRadios_.Clear();
        SelectPanel(1, true);
    }
    viewRadios_.Select(kPanelBreakers);
    SelectView(true);
    RefreshMap();
}

void BasicDlg::DetectUnitType()
{
    const int type = AnnounceUnitType(config_, ui_);
    if (type == 1)
        unitTypeRadios_.Select(kUnitTypeZy);
    else if (type == 2)
        unitTypeRadios_.Select(kUnitTypeOther);
    else
        unitTypeRadios_.Clear();
}

bool BasicDlg::InstallToUnit() { return engine_.Install(config_, editMode_ == kNoEdit, ui_); }

void BasicDlg::OnInstallToUnit()
{
    if (editMode_ != kNoEdit)
        EndEdit(1);
    // An edit whose values were refused stays open; nothing is sent then
    // (the install flow says so).
    InstallToUnit();
}

bool BasicDlg::ResetUnitConfig()
{
    Refresh();
    Update();
    return engine_.ResetUnit(ui_);
}

void BasicDlg::OnExit()
{
    if (Prompt::Message("Are you sure you want to exit without saving?", Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    ShutDown();
    TemplateDialog::OnCancel();
}

void BasicDlg::ShutDown()
{
    // Asked once: cancelling an open edit here must not ask again.
    CancelOpenEdit();
    engine_.Disconnect();
}

} // namespace qvdf_config
