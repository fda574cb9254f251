/*
 * Gives a top-level window that is built from a dialog template the behaviour the programs expect,
 * and hands most of the work to four helpers: TemplateControls, TemplateLayout, ItemAccess for the
 * calls by template id, and KeyRouter for keys, the context menu and About. BuildControls must run
 * once the host's control parent exists. It builds the controls and binds the host's events to the
 * virtual handlers. Timers are wxTimer objects owned by the host, with the timer id as their event
 * id, so each tick comes back through OnTimer. Posted messages go through a shared target that the
 * destructor detaches from the window.
 */
#include "TemplateWindow.h"

#include "DataExchange.h"
#include "DesktopStyle.h"
#include "ListView.h"
#include "StaticNotify.h"
#include "internal/ItemAccess.h"
#include "internal/KeyRouter.h"
#include "internal/TemplateControls.h"
#include "internal/TemplateLayout.h"

#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

// Members are initialised in declaration order, so template_ and controls_ exist before layout_
// takes references to them, and layout_ exists before items_ does. The key actions call the
// virtual handlers through this, and they run only after construction, so they reach a subclass's
// overrides.
TemplateWindow::TemplateWindow(wxTopLevelWindow& host, const DialogTemplate& tmpl)
    : host_(host), template_(tmpl), controls_(std::make_unique<TemplateControls>()),
      layout_(std::make_unique<TemplateLayout>(host_, template_, *controls_)),
      items_(std::make_unique<ItemAccess>(host_, *controls_, *layout_)),
      keys_(std::make_unique<KeyRouter>(
          host_,
          KeyRouter::Actions{[this] { OnOK(); }, [this] { OnCancel(); }, [this] { OnSysCommand(kAboutCommand); }})),
      target_(std::make_shared<WindowPoster::Target>())
{
    // Poster() hands out WindowPosters that share this target, and through its window field they
    // reach this window.
    target_->window = this;
}

TemplateWindow::~TemplateWindow()
{
    {
        // The target itself lives on in any WindowPoster still holding it. It is detached under
        // its own lock, and what latest holds is dropped.
        std::lock_guard<std::mutex> hold(target_->lock);
        target_->window = nullptr;
        target_->latest.clear();
    }
    // Stopped so that no further tick is sent to the host on behalf of a window that is going
    // away.
    for (auto& timer : timers_)
        timer.second->Stop();
}

void TemplateWindow::BuildControls(wxWindow& parent)
{
    controlParent_ = &parent;
    // The toolkit draws the face as it would after an erase event nothing
    // handles, without the device context the toolkit layer makes for that
    // event at every redraw (of any control that changed).
    parent.SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    layout_->Build(parent);

    // wxGTK initialises a dialog at every Show; the programs expect it once
    // per run of the window (again only after it has ended).
    host_.Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
        // Example: two Show calls in one run send two init events, but only the first calls
        // OnInitDialog. The host's EndDialog clears initialised_ again.
        if (initialised_)
            return;
        initialised_ = true;
        ended_ = false;
        // True leaves the focus to FocusFirstInput below. False keeps whatever focus OnInitDialog
        // gave.
        const bool focusLeftToWindow = OnInitDialog();
        // After the program's own fitting (a window may shorten itself).
        layout_->FitWorkArea(false, initialised_);
        if (focusLeftToWindow)
            FocusFirstInput();
    });
    host_.Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) { HandleActivate(event); });
    // Clicks of buttons with the toolkit's OK and Cancel ids reach OnOK and OnCancel.
    host_.Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    host_.Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    host_.Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { keys_->HandleCharHook(event); });
    // SetTimer gives each timer the host as owner and its id as event id, so GetId here is the id
    // that was passed to SetTimer.
    host_.Bind(wxEVT_TIMER, [this](wxTimerEvent& event) { OnTimer(event.GetId()); });
    host_.Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) { HandleClose(event); });
    host_.Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { keys_->HandleContextMenu(event); });
    parent.Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        layout_->Relayout();
        // Skipped so that the toolkit's own size handling still runs after the relayout.
        event.Skip();
    });
}

int TemplateWindow::WindowId(int templateId) { return TemplateControls::WindowId(templateId); }

wxWindow* TemplateWindow::Item(int id) const { return items_->Item(id); }

std::string TemplateWindow::GetItemText(int id) const { return items_->GetText(id); }

bool TemplateWindow::SetItemText(int id, const std::string& text) { return items_->SetText(id, text); }

int TemplateWindow::SetItemTextWrapped(int id, const std::string& text) { return items_->SetTextWrapped(id, text); }

bool TemplateWindow::EnableItem(int id, bool enable) { return items_->EnableItem(id, enable); }

bool TemplateWindow::ProtectItem(int id, bool protect) { return items_->ProtectItem(id, protect); }

bool TemplateWindow::GotoItem(int id) { return items_->GotoItem(id); }

bool TemplateWindow::SetItemColours(int id, const wxColour& text, const wxColour& background)
{
    return items_->SetColours(id, text, background);
}

bool TemplateWindow::UpdateData(bool save)
{
    // The value DoDataExchange returns is not used; the result comes only from the checks recorded
    // in dx.
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

void TemplateWindow::SetDefaultButton(int id) { items_->SetDefaultButton(id); }

void TemplateWindow::ClearDefaultButton(int id) { items_->ClearDefaultButton(id); }

void TemplateWindow::SetEnterReachesOk(bool on) { keys_->SetEnterReachesOk(on); }

bool TemplateWindow::GotoControl(int id) { return items_->GotoControl(id); }

bool TemplateWindow::ProtectControl(int id, bool protect) { return items_->ProtectControl(id, protect); }

bool TemplateWindow::IsControlProtected(int id) const { return items_->IsProtected(id); }

void TemplateWindow::SetTimer(int id, int ms)
{
    // SetTimer on an id that already has a timer restarts that timer with the new interval instead
    // of adding a second one.
    auto& timer = timers_[id];
    if (!timer)
        timer = std::make_unique<wxTimer>(&host_, id);
    timer->Start(ms);
}

void TemplateWindow::KillTimer(int id)
{
    auto it = timers_.find(id);
    // The stopped timer stays in the map, and a later SetTimer reuses it.
    if (it != timers_.end())
        it->second->Stop();
}

bool TemplateWindow::TimerRunning(int id) const
{
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->IsRunning();
}

void TemplateWindow::DispatchTimer(int id)
{
    // A killed id, or one never set, delivers nothing.
    if (TimerRunning(id))
        OnTimer(id);
}

void TemplateWindow::EnableAboutItem(const std::string& text) { keys_->EnableAboutItem(text); }

void TemplateWindow::PressHelp() { keys_->PressHelp(); }

void TemplateWindow::OpenContextMenu(const wxPoint& where) { keys_->OpenContextMenu(where); }

void TemplateWindow::SetTrackSizes(const wxSize& least, const wxSize& most) { host_.SetSizeHints(least, most); }

void TemplateWindow::SetClientUnits(int cx, int cy) { layout_->SetClientUnits(cx, cy, initialised_); }

wxSize TemplateWindow::AreaSize() const { return layout_->AreaSize(); }

bool TemplateWindow::Scrolls() const { return layout_->Scrolls(); }

wxPoint TemplateWindow::ScrollPosition() const { return layout_->ScrollPosition(); }

bool TemplateWindow::ScrollIntoView(int id) { return items_->ScrollIntoView(id); }

wxSize TemplateWindow::LaidOutClientSize() const { return layout_->LaidOutClientSize(); }

const DialogUnits& TemplateWindow::Units() const { return layout_->Units(); }

bool TemplateWindow::FocusFirstInput() { return items_->FocusFirstInput(); }

void TemplateWindow::HandleActivate(wxActivateEvent& event)
{
    // Skipped first so the toolkit's own activation handling still runs.
    event.Skip();
    // Back from another window (a message box, say) with the control that
    // had the focus gone or disabled meanwhile: the toolkit leaves the
    // focus nowhere, and keys would reach no control.
    if (event.GetActive() && !DesktopStyle::HasFocusInWindow(host_))
        FocusFirstInput();
}

void TemplateWindow::HandleClose(wxCloseEvent& event)
{
    // Vetoed so that the close box does not destroy the window, which ends through OnCancel as it
    // does on Escape. A close that cannot be vetoed still calls OnCancel.
    if (event.CanVeto())
        event.Veto();
    OnCancel();
}

bool TemplateWindow::OnInitDialog()
{
    // Save false: the members' values go into the controls.
    UpdateData(false);
    return true;
}

bool TemplateWindow::DoDataExchange(DataExchange&) { return true; }

void TemplateWindow::OnOK()
{
    // When a field fails its check, the window stays open.
    if (UpdateData(true))
        EndDialog(wxID_OK);
}

void TemplateWindow::OnCancel() { EndDialog(wxID_CANCEL); }

void TemplateWindow::OnTimer(int) {}

void TemplateWindow::OnAppMessage(const AppMessage&) {}

void TemplateWindow::OnSysCommand(int) {}

void TemplateWindow::OnClicked(int id, std::function<void()> handler)
{
    // One id, four event types: buttons, check boxes, radio buttons and notifying statics each
    // send their own kind of event, and all of them reach the same handler.
    auto call = [handler](wxCommandEvent&) { handler(); };
    int window = WindowId(id);
    host_.Bind(wxEVT_BUTTON, call, window);
    host_.Bind(wxEVT_CHECKBOX, call, window);
    host_.Bind(wxEVT_RADIOBUTTON, call, window);
    host_.Bind(EVT_STATIC_CLICKED, call, window);
}

void TemplateWindow::OnDoubleClicked(int id, std::function<void()> handler)
{
    host_.Bind(
        EVT_STATIC_DOUBLE_CLICKED, [handler](wxCommandEvent&) { handler(); }, WindowId(id));
}

void TemplateWindow::OnRowRightClick(int id, std::function<void(int row)> handler)
{
    // Only a ListView is told to keep its right clicks; any other control still gets the binding.
    if (auto* list = ItemAs<ListView>(id))
        list->KeepRightClicks();
    host_.Bind(
        wxEVT_LIST_ITEM_RIGHT_CLICK, [handler](wxListEvent& event) { handler(int(event.GetIndex())); }, WindowId(id));
}

void TemplateWindow::OnRowDoubleClick(int id, std::function<void(int row)> handler)
{
    host_.Bind(
        wxEVT_LIST_ITEM_ACTIVATED, [handler](wxListEvent& event) { handler(int(event.GetIndex())); }, WindowId(id));
}

void TemplateWindow::OnSelChange(int id, std::function<void()> handler)
{
    host_.Bind(
        wxEVT_CHOICE, [handler](wxCommandEvent&) { handler(); }, WindowId(id));
}
