/*
 * Builds a wxDialog from a DialogTemplate and gives it a Windows-style dialog interface. The
 * constructor scales the system font to the template's point size, makes one toolkit control per
 * template control in Build, and then sizes them in Place from dialog units of that font. A single
 * scale factor stretches every unit so that the toolkit's larger controls still fit. Template ids
 * become window ids through WindowId, and Item, GetItemText, SetItemText and the OnClicked-style
 * binders all work through that mapping. Key, close, timer and context-menu events are routed to
 * virtual hooks such as OnOK, OnCancel, OnTimer and OnSysCommand. Subclasses override these hooks,
 * and OnInitDialog and DoDataExchange move data between the controls and the program.
 */
#include "TemplateDialog.h"

#include "DataExchange.h"
#include "DesktopStyle.h"
#include "DisplayCheckBox.h"
#include "ListView.h"
#include "OwnerDrawnCtrl.h"
#include "Prompt.h"
#include "StaticNotify.h"

#include <algorithm>
#include <cwctype>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
// After the native label, whose declaration it would otherwise suppress.
#include <wx/generic/statbmpg.h>
#include <wx/generic/stattextg.h>

namespace {

// How far the toolkit may stretch a template before we would rather see a
// clipped control in review than a dialog that no longer fits a screen.
constexpr double kMaxScaleX = 1.6;
constexpr double kMaxScaleY = 2.2;
// A drop-down list's closed box takes one edit row, whatever its dropped height.
constexpr int kDropDownRowUnits = 12;

// These are controls whose template height is one text row, so a toolkit minimum taller than that
// row means every row needs more room. A multi-line edit is left out because its height is meant
// to hold several rows.
bool IsSingleLineControl(const ControlTemplate& c)
{
    switch (c.kind) {
    case ControlKind::Edit: return !(c.style & DialogStyle::kMultiLine);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::DropDownList:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return true;
    default: return false;
    }
}

// These are controls whose caption must fit across their template width; an empty caption asks for
// no width.
bool NeedsTextWidth(const ControlTemplate& c)
{
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return !c.caption.empty();
    default: return false;
    }
}

// For example, a drop-down list 80 units tall is placed as min(80, 12) = 12 units high; every
// other kind keeps its template height.
int RowUnits(const ControlTemplate& c)
{
    return c.kind == ControlKind::DropDownList ? std::min(c.cy, kDropDownRowUnits) : c.cy;
}

// Rewrites typed or pasted text in capitals. ChangeValue raises no further text event, so the
// handler does not recurse, and the caret is put back because replacing the value moves it.
void MakeUpperCaseEdit(wxTextCtrl* edit)
{
    edit->Bind(wxEVT_TEXT, [edit](wxCommandEvent& event) {
        wxString text = edit->GetValue();
        wxString upper = text.Upper();
        if (upper != text) {
            long at = edit->GetInsertionPoint();
            edit->ChangeValue(upper);
            edit->SetInsertionPoint(at);
        }
        event.Skip();
    });
}

// Refuses printable non-digit characters with a bell. Control keys, Delete and Ctrl shortcuts pass
// on to the edit.
void MakeNumberEdit(wxTextCtrl* edit)
{
    edit->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        wxChar key = event.GetUnicodeKey();
        if (key != WXK_NONE && key >= 32 && key != WXK_DELETE && !std::iswdigit(wint_t(key))
            && !event.ControlDown()) {
            wxBell();
            return;
        }
        event.Skip();
    });
}

} // namespace

// Template sizes are in dialog units of the dialog's own font, so the font is set first and the
// controls are built and placed afterwards.
TemplateDialog::TemplateDialog(wxWindow* parent, const DialogTemplate& tmpl)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(tmpl.caption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | (tmpl.minimiseBox ? wxMINIMIZE_BOX : 0)
                   | (tmpl.resizable ? wxRESIZE_BORDER : 0)),
      template_(tmpl)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The template's point size is taken relative to 8 points. For example, a 10-point template on
    // a 9-point system font gets 9 × 10 / 8 = 11.25 points.
    font.SetFractionalPointSize(font.GetFractionalPointSize() * template_.fontPoints / 8.0);
    SetFont(font);
    // The units must come from the final font, before Build and Place use them.
    units_ = DialogUnits::ForFont(*this, font);
    Build();
    Place();

    // wxGTK initialises a dialog at every Show; the programs expect it once
    // per run of the dialog (again only after it has ended).
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
        // A repeat event during the same run is ignored; EndDialog clears initialised_ so that the
        // next run initialises again.
        if (initialised_)
            return;
        initialised_ = true;
        ended_ = false;
        OnInitDialog();
    });
    // OK and Cancel clicks go through the virtual hooks, so a subclass can check the data or
    // refuse to end.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The char hook sees keys before the focused control does, which lets Escape, F1 and Enter be
    // taken here.
    Bind(wxEVT_CHAR_HOOK, &TemplateDialog::HandleCharHook, this);
    Bind(wxEVT_TIMER, &TemplateDialog::HandleTimer, this);
    Bind(wxEVT_CLOSE_WINDOW, &TemplateDialog::HandleClose, this);
    Bind(wxEVT_CONTEXT_MENU, &TemplateDialog::HandleContextMenu, this);
}

// Stops every timer so that none ticks into a dialog that is being destroyed.
TemplateDialog::~TemplateDialog()
{
    for (auto& timer : timers_)
        timer.second->Stop();
}

// Template OK and Cancel ids become the toolkit's own ids, so the toolkit's standard button
// handling and the bindings above match. Every other id passes through unchanged.
int TemplateDialog::WindowId(int templateId)
{
    if (templateId == kIdOk)
        return wxID_OK;
    if (templateId == kIdCancel)
        return wxID_CANCEL;
    return templateId;
}

void TemplateDialog::Build()
{
    using namespace DialogStyle;
    for (const ControlTemplate& c : template_.controls) {
        // Unnamed statics get fresh toolkit ids and are kept out of items_, so Item never finds
        // them.
        int id = c.id == kIdStatic ? wxID_ANY : WindowId(c.id);
        wxString caption = wxString::FromUTF8(c.caption);
        wxWindow* window = nullptr;
        switch (c.kind) {
        case ControlKind::Static: {
            // wxST_NO_AUTORESIZE keeps a label at its placed size when its text changes later.
            long style = wxST_NO_AUTORESIZE
                | ((c.style & kRight) ? wxALIGN_RIGHT : (c.style & kCenter) ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT);
            // The native label gets no mouse events of its own.
            if (c.style & kNotify)
                window = new wxGenericStaticText(this, id, caption, wxDefaultPosition, wxDefaultSize, style);
            else
                window = new wxStaticText(this, id, caption, wxDefaultPosition, wxDefaultSize, style);
            break;
        }
        case ControlKind::GroupBox: window = new wxStaticBox(this, id, caption); break;
        case ControlKind::Edit: {
            long style = 0;
            if (c.style & kReadOnly)
                style |= wxTE_READONLY;
            if (c.style & kPassword)
                style |= wxTE_PASSWORD;
            if (c.style & kMultiLine)
                style |= wxTE_MULTILINE;
            if (c.style & kRight)
                style |= wxTE_RIGHT;
            auto* edit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
            if (c.style & kUpperCase)
                MakeUpperCaseEdit(edit);
            if (c.style & kNumber)
                MakeNumberEdit(edit);
            window = edit;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            // wxBU_EXACTFIT lets the button take its template width instead of the toolkit's wider
            // default.
            auto* button = new wxButton(this, id, caption, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            if (c.kind == ControlKind::DefPushButton)
                button->SetDefault();
            window = button;
            break;
        }
        case ControlKind::DropDownList:
            window = new wxChoice(this, id, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  (c.style & kSort) ? wxCB_SORT : 0);
            break;
        case ControlKind::CheckBox: {
            if (c.style & kDisplayOnly)
                window = new DisplayCheckBox(this, id, caption);
            else
                window = new wxCheckBox(this, id, caption);
            if (c.style & kTextLeft)
                DesktopStyle::PutTextLeft(*window);
            break;
        }
        case ControlKind::RadioButton:
            // kGroup starts a new radio group, and every later button joins it until the next
            // kGroup, so template order decides the groups.
            window = new wxRadioButton(this, id, caption, wxDefaultPosition, wxDefaultSize,
                                       (c.style & kGroup) ? wxRB_GROUP : 0);
            break;
        case ControlKind::ListView:
            window = new ListView(this, id, c.style & kListMode, c.style & kGridLines);
            break;
        case ControlKind::Picture: {
            long style = (c.style & kSunken) ? wxBORDER_SUNKEN : 0;
            if (c.style & kNotify)
                window = new wxGenericStaticBitmap(this, id, wxNullBitmap, wxDefaultPosition, wxDefaultSize, style);
            else
                window = new wxStaticBitmap(this, id, wxNullBitmap, wxDefaultPosition, wxDefaultSize, style);
            break;
        }
        case ControlKind::Placeholder: window = new wxPanel(this, id); break;
        case ControlKind::ProgressBar:
            // The range is 100, so gauge values run from 0 to 100.
            window = new wxGauge(this, id, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
            break;
        case ControlKind::HorzLine: window = new wxStaticLine(this, id, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL); break;
        case ControlKind::VertLine: window = new wxStaticLine(this, id, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL); break;
        case ControlKind::OwnerDrawn: window = new OwnerDrawnCtrl(this, id); break;
        }
        // These style flags are shared by every kind and are applied once the control exists.
        if (c.style & kNotify)
            StaticNotify::Enable(*window);
        if (c.style & kDisabled)
            window->Disable();
        if (c.style & kHidden)
            window->Hide();
        if (c.style & kNoTabStop)
            window->SetCanFocus(false);
        // built_ keeps template order for Place, while items_ looks controls up by window id; a
        // later control with a duplicate id replaces the earlier one there.
        built_.emplace_back(&c, window);
        if (c.id != kIdStatic)
            items_[WindowId(c.id)] = window;
    }
}

void TemplateDialog::Place()
{
    // First the room the toolkit's controls need: one scale for the whole
    // dialog keeps the template's alignments and never makes rows overlap.
    DesktopStyle::Realize(*this);
    // Each scale is the largest ratio of needed size to template size. For example, a button whose
    // template width comes to 75 px but whose text needs 90 px gives scaleX 1.2.
    double scaleX = 1.0, scaleY = 1.0;
    for (const auto& [c, window] : built_) {
        wxSize best = DesktopStyle::MinimumSize(*window);
        // Statics count toward height as well, since a label's text must fit in its row.
        if (IsSingleLineControl(*c) || c->kind == ControlKind::Static) {
            int height = units_.Y(RowUnits(*c));
            if (height > 0 && best.y > height)
                scaleY = std::max(scaleY, double(best.y) / height);
        }
        if (NeedsTextWidth(*c)) {
            int width = units_.X(c->cx);
            if (width > 0 && best.x > width)
                scaleX = std::max(scaleX, double(best.x) / width);
        }
    }
    // The scales are capped: past 1.6 wide or 2.2 tall, a control is clipped rather than the whole
    // dialog growing further.
    units_.SetScale(std::min(scaleX, kMaxScaleX), std::min(scaleY, kMaxScaleY));

    for (const auto& [c, window] : built_) {
        wxRect rect = units_.Rect(c->x, c->y, c->cx, RowUnits(*c));
        // The closed box may need more than one row, so it takes its minimum height to keep the
        // selection from being clipped.
        if (c->kind == ControlKind::DropDownList)
            rect.height = std::max(rect.height, DesktopStyle::MinimumSize(*window).y);
        window->SetSize(rect);
    }
    // The dialog's own size uses the same scaled units, so controls keep their place relative to
    // its edges.
    SetClientSize(units_.X(template_.cx), units_.Y(template_.cy));
}

// Looks up by window id, so kIdOk finds the OK button; returns null for unknown or unnamed
// controls.
wxWindow* TemplateDialog::Item(int id) const
{
    auto it = items_.find(WindowId(id));
    return it == items_.end() ? nullptr : it->second;
}

// The order of the casts matters. An edit gives its value, a choice its selected string, and a
// label its text without mnemonic markers. An unknown id gives empty text.
std::string TemplateDialog::GetItemText(int id) const
{
    wxWindow* window = Item(id);
    if (!window)
        return std::string();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        return edit->GetValue().utf8_string();
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        return choice->GetStringSelection().utf8_string();
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        return label->GetLabelText().utf8_string();
    if (auto* control = dynamic_cast<wxControl*>(window))
        return control->GetLabelText().utf8_string();
    return window->GetLabel().utf8_string();
}

// ChangeValue fills an edit without raising a text event, and SetLabelText shows ampersands
// literally. Returns false only for an unknown id.
bool TemplateDialog::SetItemText(int id, const std::string& text)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    wxString value = wxString::FromUTF8(text);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        edit->ChangeValue(value);
    else if (auto* label = dynamic_cast<wxStaticText*>(window))
        label->SetLabelText(value);
    else if (auto* control = dynamic_cast<wxControl*>(window))
        control->SetLabelText(value);
    else
        window->SetLabel(value);
    return true;
}

// OnInitDialog passes false and OnOK passes true. The result is false when the exchange failed,
// which keeps OnOK from ending the dialog.
bool TemplateDialog::UpdateData(bool save)
{
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

// Works whether or not the dialog runs modally. Clearing initialised_ lets the next Show run
// OnInitDialog again.
void TemplateDialog::EndDialog(int result)
{
    ended_ = true;
    initialised_ = false;
    SetReturnCode(result);
    if (IsModal())
        EndModal(result);
}

void TemplateDialog::SetDefaultButton(int id)
{
    if (auto* button = ItemAs<wxButton>(id))
        button->SetDefault();
}

// Focuses the control and selects all of an edit's text, so typing replaces it.
bool TemplateDialog::GotoControl(int id)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    window->SetFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        edit->SelectAll();
    return true;
}

// A protected edit becomes read-only and leaves the keyboard focus order; protected_ records the
// window ids of protected controls.
bool TemplateDialog::ProtectControl(int id, bool protect)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        edit->SetEditable(!protect);
    window->SetCanFocus(!protect);
    if (protect)
        protected_.insert(window->GetId());
    else
        protected_.erase(window->GetId());
    return true;
}

// Keeps one wxTimer per id, made on first use and reused after that. Starting a timer that is
// already running restarts it with the new interval.
void TemplateDialog::SetTimer(int id, int ms)
{
    auto& timer = timers_[id];
    if (!timer)
        timer = std::make_unique<wxTimer>(this, id);
    timer->Start(ms);
}

// An unknown id is ignored, and the timer object is kept for a later SetTimer.
void TemplateDialog::KillTimer(int id)
{
    auto it = timers_.find(id);
    if (it != timers_.end())
        it->second->Stop();
}

bool TemplateDialog::TimerRunning(int id) const
{
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->IsRunning();
}

// Delivers a tick to OnTimer only while that timer is running, so a stopped timer gets none.
void TemplateDialog::DispatchTimer(int id)
{
    if (TimerRunning(id))
        OnTimer(id);
}

// Toolkit ticks go straight to OnTimer under the timer's id, which SetTimer gave it.
void TemplateDialog::HandleTimer(wxTimerEvent& event) { OnTimer(event.GetId()); }

// CallAfter runs OnAppMessage later from the event loop, as a posted message would be. The payload
// is held by the queued call until then.
void TemplateDialog::PostAppMessage(int message, long param, std::shared_ptr<void> payload)
{
    CallAfter([this, m = AppMessage{message, param, std::move(payload)}]() { OnAppMessage(m); });
}

// A non-empty text turns on the About item in the context menu and on F1; an empty one turns it
// off.
void TemplateDialog::EnableAboutItem(const std::string& text) { aboutText_ = text; }

void TemplateDialog::PressHelp()
{
    if (!aboutText_.empty())
        OnSysCommand(kAboutCommand);
}

// The menu holds only the About item. The F1 in its label shows the shortcut that HandleCharHook
// serves.
void TemplateDialog::OpenContextMenu(const wxPoint& where)
{
    if (aboutText_.empty())
        return;
    wxMenu menu;
    menu.Append(kAboutCommand, wxString::FromUTF8(aboutText_) + "\tF1");
    int chosen = Prompt::Popup(*this, menu, where);
    if (chosen == kAboutCommand)
        OnSysCommand(kAboutCommand);
}

void TemplateDialog::HandleContextMenu(wxContextMenuEvent& event)
{
    // An edit keeps its own menu (cut, copy, paste).
    if (dynamic_cast<wxTextCtrl*>(event.GetEventObject())) {
        event.Skip();
        return;
    }
    // A menu opened from the keyboard has the default position and passes it through unchanged; a
    // mouse position is converted from screen to client coordinates.
    wxPoint where = event.GetPosition();
    OpenContextMenu(where == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(where));
}

void TemplateDialog::HandleCharHook(wxKeyEvent& event)
{
    // Escape cancels, F1 opens About when it is enabled, and Enter presses the default button. Any
    // key not taken here is skipped on to the focused control.
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE: OnCancel(); return;
    case WXK_F1:
        if (!aboutText_.empty()) {
            PressHelp();
            return;
        }
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: {
        auto* edit = dynamic_cast<wxTextCtrl*>(FindFocus());
        // Enter stays with a multi-line edit, which makes a new line, and with a focused button,
        // which presses it.
        if (!(edit && edit->IsMultiLine()) && !dynamic_cast<wxButton*>(FindFocus())) {
            HandleEnter();
            return;
        }
        break;
    }
    default: break;
    }
    event.Skip();
}

// Sends the click a user would, so OnClicked handlers and the OK and Cancel bindings run. A
// disabled or hidden default button does nothing.
void TemplateDialog::HandleEnter()
{
    auto* button = dynamic_cast<wxButton*>(GetDefaultItem());
    if (!button || !button->IsEnabled() || !button->IsShown())
        return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void TemplateDialog::HandleClose(wxCloseEvent& event)
{
    // Closing never destroys the dialog directly; it ends through OnCancel, just as Escape does.
    if (event.CanVeto())
        event.Veto();
    OnCancel();
}

bool TemplateDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool TemplateDialog::DoDataExchange(DataExchange&) { return true; }

// Ends only when the data exchange succeeds, so a failed exchange leaves the dialog open.
void TemplateDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(wxID_OK);
}

void TemplateDialog::OnCancel() { EndDialog(wxID_CANCEL); }

void TemplateDialog::OnTimer(int) {}

void TemplateDialog::OnAppMessage(const AppMessage&) {}

void TemplateDialog::OnSysCommand(int) {}

// One handler covers every kind of click the id's control can send: buttons, check boxes, radio
// buttons and notify statics.
void TemplateDialog::OnClicked(int id, std::function<void()> handler)
{
    auto call = [handler](wxCommandEvent&) { handler(); };
    int window = WindowId(id);
    Bind(wxEVT_BUTTON, call, window);
    Bind(wxEVT_CHECKBOX, call, window);
    Bind(wxEVT_RADIOBUTTON, call, window);
    Bind(EVT_STATIC_CLICKED, call, window);
}

void TemplateDialog::OnDoubleClicked(int id, std::function<void()> handler)
{
    Bind(EVT_STATIC_DOUBLE_CLICKED, [handler](wxCommandEvent&) { handler(); }, WindowId(id));
}

void TemplateDialog::OnRowRightClick(int id, std::function<void(int row)> handler)
{
    // The handler receives the clicked row's index as an int.
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [handler](wxListEvent& event) { handler(int(event.GetIndex())); }, WindowId(id));
}

void TemplateDialog::OnRowDoubleClick(int id, std::function<void(int row)> handler)
{
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [handler](wxListEvent& event) { handler(int(event.GetIndex())); }, WindowId(id));
}

void TemplateDialog::OnSelChange(int id, std::function<void()> handler)
{
    Bind(wxEVT_CHOICE, [handler](wxCommandEvent&) { handler(); }, WindowId(id));
}
