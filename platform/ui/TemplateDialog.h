#pragma once

#include "DialogTemplate.h"
#include "DialogUnits.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <wx/dialog.h>

class DataExchange;
class wxTimer;
class wxTimerEvent;

// A message a window posts to itself (or a worker posts to it): delivered
// later on the GUI thread through the event loop, payload and all. The
// payload is freed with the message once the handler has run.
struct AppMessage {
    int message = 0;
    long param = 0;
    std::shared_ptr<void> payload;
};

// A dialog built from its template: every control of the template is
// created with its id as window id and its geometry converted from dialog
// units, in template order (which is the tab order). On top of wxDialog it
// offers what the programs' dialogs expect of their class library:
//
// - OnInitDialog, DoDataExchange/UpdateData, OnOK (Enter on the default
//   button, OK) and OnCancel (Escape, the close box, Cancel);
// - handlers bound by control id (OnClicked, OnDoubleClicked, OnSelChange,
//   OnRowRightClick, OnRowDoubleClick);
// - timers by id (SetTimer/KillTimer/OnTimer) and self-posted messages
//   (PostAppMessage/OnAppMessage, safe from any thread);
// - the "About" item that Windows keeps in the system menu: with
//   EnableAboutItem it is offered in the window's context menu and on F1,
//   both leading to OnSysCommand(kAboutCommand).
//
// EndDialog works whether or not the dialog runs modally, so a test can
// build a dialog without showing it and drive its handlers.
class TemplateDialog : public wxDialog {
public:
    static constexpr int kAboutCommand = 0x10;

    TemplateDialog(wxWindow* parent, const DialogTemplate& tmpl);
    ~TemplateDialog() override;

    // The window of a template id (kIdOk and kIdCancel included); null when
    // the template has no such control.
    wxWindow* Item(int id) const;
    template <class T> T* ItemAs(int id) const { return dynamic_cast<T*>(Item(id)); }
    static int WindowId(int templateId);

    // The text of an edit, or the caption of any other control.
    std::string GetItemText(int id) const;
    // Shown exactly as given (no mnemonic processing); false without a control.
    bool SetItemText(int id, const std::string& text);

    // Data exchange: true when every field passed its checks.
    bool UpdateData(bool save);

    void EndDialog(int result);
    bool Ended() const { return ended_; }
    int Result() const { return GetReturnCode(); }

    void SetDefaultButton(int id);
    // Focus to the control as the dialog manager moves it: an edit's text is selected.
    bool GotoControl(int id);
    // Edit read-only and out of the tab order (protect) or writable and in it.
    bool ProtectControl(int id, bool protect);
    bool IsControlProtected(int id) const { return protected_.count(WindowId(id)) != 0; }

    // A timer ticks every ms until it is killed, as on Windows.
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool TimerRunning(int id) const;
    // Delivers a tick of a running timer now, as the event loop would.
    void DispatchTimer(int id);

    void PostAppMessage(int message, long param = 0, std::shared_ptr<void> payload = nullptr);

    // Offers the About item (the system menu's on Windows) in the context
    // menu and on F1.
    void EnableAboutItem(const std::string& text);

    // The user's actions in the form the handlers receive them.
    void PressEscape() { OnCancel(); }
    void PressHelp();
    void OpenContextMenu(const wxPoint& where = wxDefaultPosition);

    const DialogUnits& Units() const { return units_; }

protected:
    virtual bool OnInitDialog();
    virtual bool DoDataExchange(DataExchange& dx);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnTimer(int id);
    virtual void OnAppMessage(const AppMessage& message);
    virtual void OnSysCommand(int command);

    void OnClicked(int id, std::function<void()> handler);
    void OnSelChange(int id, std::function<void()> handler);
    // Statics and pictures with the notify style: OnClicked gets their clicks too.
    void OnDoubleClicked(int id, std::function<void()> handler);
    // List views: the row the user right-clicked or double-clicked (or Enter).
    void OnRowRightClick(int id, std::function<void(int row)> handler);
    void OnRowDoubleClick(int id, std::function<void(int row)> handler);

private:
    void Build();
    void Place();
    void HandleCharHook(wxKeyEvent& event);
    void HandleTimer(wxTimerEvent& event);
    void HandleClose(wxCloseEvent& event);
    void HandleContextMenu(wxContextMenuEvent& event);
    void HandleEnter();

    DialogTemplate template_;
    DialogUnits units_;
    std::map<int, wxWindow*> items_;
    std::vector<std::pair<const ControlTemplate*, wxWindow*>> built_;
    std::map<int, std::unique_ptr<wxTimer>> timers_;
    std::set<int> protected_;
    std::string aboutText_;
    bool ended_ = false;
    bool initialised_ = false;
};
