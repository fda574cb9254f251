#pragma once

#include "AppMessage.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "WindowPoster.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/gdicmn.h>

class DataExchange;
class ItemAccess;
class KeyRouter;
class TemplateControls;
class TemplateLayout;
class wxActivateEvent;
class wxCloseEvent;
class wxColour;
class wxTimer;
class wxTopLevelWindow;
class wxWindow;

// What a window built from a dialog template offers, whichever top-level
// window hosts it (TemplateDialog, TemplateFrame): every control of the
// template is created with its id as window id and its geometry converted
// from dialog units, in template order (which is the tab order). On top of
// the toolkit it offers what the programs' windows expect of their class
// library:
//
// - OnInitDialog (true leaves the focus to the window, which gives it to
//   the first control in the tab order that takes input, as it does when it
//   is activated with no control holding it), DoDataExchange/UpdateData,
//   OnOK (Enter on the default button, OK) and OnCancel (Escape, the close
//   box, Cancel);
// - handlers bound by control id (OnClicked, OnDoubleClicked, OnSelChange,
//   OnRowRightClick, OnRowDoubleClick);
// - timers by id (SetTimer/KillTimer/OnTimer) and posted messages
//   (PostAppMessage/OnAppMessage; from other threads through Poster());
// - controls that keep their anchored edges when the window is resized,
//   within the template's size limits;
// - a window that fits the work area: once initialised, a window whose
//   controls' area (as laid out, or as SetClientUnits asks) is larger than
//   the work area is capped to it and the controls' area scrolls, whole,
//   with the anchors kept to the full area; focus moving to a control
//   brings it into view. A window that fits is left as it is. A template
//   wider than the work area is first set in a smaller font, down to the
//   point size it names, so that it scrolls sideways only if even that is
//   too wide; one that sets a least height is first made shorter, down to it;
// - the "About" item that Windows keeps in the system menu: with
//   EnableAboutItem it is offered in the window's context menu, on F1 and
//   on Shift+F10 (in every control), leading to OnSysCommand(kAboutCommand).
class TemplateWindow {
public:
    static constexpr int kAboutCommand = 0x10;

    TemplateWindow(const TemplateWindow&) = delete;
    TemplateWindow& operator=(const TemplateWindow&) = delete;
    virtual ~TemplateWindow();

    // The top-level window, and the window the controls are children of.
    wxTopLevelWindow& HostWindow() const { return host_; }
    wxWindow& ControlParent() const { return *controlParent_; }

    // The window of a template id (kIdOk and kIdCancel included); null when
    // the template has no such control.
    wxWindow* Item(int id) const;
    template <class T>
    T* ItemAs(int id) const
    {
        return dynamic_cast<T*>(Item(id));
    }
    static int WindowId(int templateId);

    // The text of an edit, or the caption of any other control, in the
    // code page of the units' texts ('?' for a character it cannot hold).
    // An id without a control is a fault of the program, not the user's:
    // this call, the setters of texts and colours, ScrollIntoView and the
    // default-button calls tell it on standard error; GetItemText,
    // SetItemText and the default-button calls also stop a debug build there.
    std::string GetItemText(int id) const;
    // Code-page bytes shown exactly as given (no mnemonic processing);
    // false without a control.
    bool SetItemText(int id, const std::string& text);
    // Sets a label's text broken into lines at blanks only, to the label's
    // width (a word wider than that, such as a device path, keeps a line of
    // its own, whole); the number of lines, 0 for no text or no control.
    int SetItemTextWrapped(int id, const std::string& text);
    // Enable, protect (see ProtectControl) or focus (see GotoControl) a
    // control; without the control an error box names the call and the id,
    // and the result is false.
    bool EnableItem(int id, bool enable);
    bool ProtectItem(int id, bool protect);
    bool GotoItem(int id);
    // A field's colours; wxNullColour gives back the toolkit's own. False
    // without the control.
    bool SetItemColours(int id, const wxColour& text, const wxColour& background);

    // Data exchange: true when every field passed its checks.
    bool UpdateData(bool save);

    // Ends the window's run with result (a dialog's modal loop, a frame's loop).
    virtual void EndDialog(int result) = 0;
    bool Ended() const { return ended_; }
    int Result() const { return result_; }

    void SetDefaultButton(int id);
    // The button loses the default style (Enter no longer presses it);
    // nothing when another control is the default.
    void ClearDefaultButton(int id);
    // Enter with no default button (and no push button focused) reaches
    // OnOK, as the dialog manager sends IDOK for it. Off unless the window
    // asks: a window whose OnOK would end it unasked keeps Enter inert.
    void SetEnterReachesOk(bool on);
    // Focus to the control as the dialog manager moves it: an edit's text is selected.
    bool GotoControl(int id);
    // Edit read-only and out of the tab order, though a click still focuses
    // it (protect), or writable and in the tab order again.
    bool ProtectControl(int id, bool protect);
    bool IsControlProtected(int id) const;

    // A timer ticks every ms until it is killed, as on Windows.
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool TimerRunning(int id) const;
    // Delivers a tick of a running timer now, as the event loop would.
    void DispatchTimer(int id);

    // Posts to this window from the GUI thread; other threads use Poster().
    void PostAppMessage(int message, long param = 0) { Poster().Post(message, param); }
    template <class T>
    void PostAppMessage(int message, long param, std::unique_ptr<T> payload)
    {
        Poster().Post(message, param, std::move(payload));
    }
    // A handle a worker can keep and post through after the window is gone.
    WindowPoster Poster() const { return WindowPoster(target_); }

    // Offers the About item (the system menu's on Windows) in the context
    // menu, on F1 and on Shift+F10.
    void EnableAboutItem(const std::string& text);

    // The user's actions in the form the handlers receive them.
    void PressEscape() { OnCancel(); }
    void PressHelp();
    void OpenContextMenu(const wxPoint& where = wxDefaultPosition);

    // The least and greatest size of the whole window in pixels, frame and
    // menu bar included, as a window's min/max-info handler gives them on
    // Windows: neither the user nor the program sizes it beyond them (-1:
    // no limit that way). For a window whose template sets no size limits.
    void SetTrackSizes(const wxSize& least, const wxSize& most);

    // Client size in dialog units (within the template's limits): the
    // anchored controls follow, as when the user drags the border. Once the
    // window is initialised, a size beyond the work area caps the window
    // to it and makes the controls' area scroll.
    void SetClientUnits(int cx, int cy);
    // The size of the controls' area in pixels: the client size, or while
    // the window scrolls the full area that its visible part moves over.
    wxSize AreaSize() const;
    // Whether the window shows only part of its controls' area.
    bool Scrolls() const;
    // The top-left corner of the visible part within the controls' area;
    // a control's area position is its position plus this.
    wxPoint ScrollPosition() const;
    // Scrolls the least that brings a control whole into view (its start
    // when it is larger than the view); false without the control.
    bool ScrollIntoView(int id);
    // The client size in pixels the template was laid out to (after the
    // stretch for the toolkit's controls).
    wxSize LaidOutClientSize() const;

    const DialogUnits& Units() const;
    const DialogTemplate& Template() const { return template_; }

protected:
    TemplateWindow(wxTopLevelWindow& host, const DialogTemplate& tmpl);

    // Builds the template's controls on parent and sizes the host to them;
    // the host calls it once its control parent exists.
    void BuildControls(wxWindow& parent);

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
    // A list with a right-click handler keeps the mouse's right clicks from
    // the window's context menu.
    void OnRowRightClick(int id, std::function<void(int row)> handler);
    void OnRowDoubleClick(int id, std::function<void(int row)> handler);

    // Run bookkeeping for the hosts.
    void SetEnded(bool ended, int result)
    {
        ended_ = ended;
        result_ = result;
    }
    bool initialised_ = false;

private:
    friend class WindowPoster;
    void DeliverAppMessage(const AppMessage& message) { OnAppMessage(message); }

    // Focus to the first control that takes input, as the dialog manager
    // gives it when initialisation returns true and when the window is
    // activated with no control holding the focus.
    bool FocusFirstInput();
    void HandleActivate(wxActivateEvent& event);
    void HandleClose(wxCloseEvent& event);

    wxTopLevelWindow& host_;
    wxWindow* controlParent_ = nullptr;
    DialogTemplate template_;
    std::unique_ptr<TemplateControls> controls_;
    std::unique_ptr<TemplateLayout> layout_;
    std::unique_ptr<ItemAccess> items_;
    std::unique_ptr<KeyRouter> keys_;
    std::map<int, std::unique_ptr<wxTimer>> timers_;
    std::shared_ptr<WindowPoster::Target> target_;
    bool ended_ = false;
    int result_ = 0;
};
