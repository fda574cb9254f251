#include "TemplateWindow.h"

#include "DataExchange.h"
#include "DesktopStyle.h"
#include "DisplayCheckBox.h"
#include "ListView.h"
#include "OwnerDrawnCtrl.h"
#include "FormatStr.h"
#include "Prompt.h"
#include "ReadOnlyEdit.h"
#include "ScrollArea.h"
#include "StaticNotify.h"
#include "TemplateEdit.h"
#include "TextLimit.h"
#include "UnitText.h"

#include <algorithm>
#include <gtk/gtk.h>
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
#include <wx/toplevel.h>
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

int RowUnits(const ControlTemplate& c)
{
    return c.kind == ControlKind::DropDownList ? std::min(c.cy, kDropDownRowUnits) : c.cy;
}

void MakeUpperCaseEdit(wxTextCtrl* edit)
{
    edit->Bind(wxEVT_TEXT, [edit](wxCommandEvent& event) {
        wxString text = edit->GetValue();
        wxString upper = UnitText::Upper(text);
        if (upper != text) {
            long at = edit->GetInsertionPoint();
            edit->ChangeValue(upper);
            edit->SetInsertionPoint(at);
        }
        event.Skip();
    });
}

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

TemplateWindow::TemplateWindow(wxTopLevelWindow& host, const DialogTemplate& tmpl)
    : host_(host), template_(tmpl), target_(std::make_shared<WindowPoster::Target>())
{
    target_->window = this;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetFractionalPointSize(font.GetFractionalPointSize() * template_.fontPoints / 8.0);
    host_.SetFont(font);
    units_ = DialogUnits::ForFont(host_, font);
}

TemplateWindow::~TemplateWindow()
{
    {
        std::lock_guard<std::mutex> hold(target_->lock);
        target_->window = nullptr;
        target_->latest.clear();
    }
    for (auto& timer : timers_)
        timer.second->Stop();
}

void TemplateWindow::BuildControls(wxWindow& parent)
{
    controlParent_ = &parent;
    scroll_ = std::make_unique<ScrollArea>(parent, [this] { Relayout(); });
    Build(parent);
    Place();
    FitFontToWorkArea(parent);

    // wxGTK initialises a dialog at every Show; the programs expect it once
    // per run of the window (again only after it has ended).
    host_.Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
        if (initialised_)
            return;
        initialised_ = true;
        ended_ = false;
        const bool focusLeftToWindow = OnInitDialog();
        // After the program's own fitting (a window may shorten itself).
        FitWorkArea(false);
        if (focusLeftToWindow)
            FocusFirstInput();
    });
    host_.Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) { HandleActivate(event); });
    host_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    host_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    host_.Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { HandleCharHook(event); });
    host_.Bind(wxEVT_TIMER, [this](wxTimerEvent& event) { OnTimer(event.GetId()); });
    host_.Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) { HandleClose(event); });
    host_.Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { HandleContextMenu(event); });
    parent.Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Relayout();
        event.Skip();
    });
}

int TemplateWindow::WindowId(int templateId)
{
    if (templateId == kIdOk)
        return wxID_OK;
    if (templateId == kIdCancel)
        return wxID_CANCEL;
    return templateId;
}

void TemplateWindow::Build(wxWindow& parent)
{
    using namespace DialogStyle;
    for (const ControlTemplate& c : template_.controls) {
        int id = c.id == kIdStatic ? wxID_ANY : WindowId(c.id);
        wxString caption = wxString::FromUTF8(c.caption);
        wxWindow* window = nullptr;
        switch (c.kind) {
        case ControlKind::Static: {
            long style = wxST_NO_AUTORESIZE
                | ((c.style & kRight) ? wxALIGN_RIGHT : (c.style & kCenter) ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT);
            // The native label gets no mouse events of its own.
            if (c.style & kNotify)
                window = new wxGenericStaticText(&parent, id, caption, wxDefaultPosition, wxDefaultSize, style);
            else
                window = new wxStaticText(&parent, id, caption, wxDefaultPosition, wxDefaultSize, style);
            break;
        }
        case ControlKind::GroupBox: window = new wxStaticBox(&parent, id, caption); break;
        case ControlKind::Edit: {
            long style = 0;
            const bool readOnly = c.style & (kReadOnly | kDisplayOnly);
            if (readOnly)
                style |= wxTE_READONLY;
            if (c.style & kPassword)
                style |= wxTE_PASSWORD;
            if (c.style & kMultiLine)
                style |= wxTE_MULTILINE;
            if (c.style & kRight)
                style |= wxTE_RIGHT;
            auto* edit = new TemplateEdit(&parent, id, style);
            if (c.style & kUpperCase)
                MakeUpperCaseEdit(edit);
            if (c.style & kNumber)
                MakeNumberEdit(edit);
            if (readOnly)
                ReadOnlyEdit::SetLook(*edit, true);
            if (c.style & kDisplayOnly)
                edit->SetDisplayField(true);
            window = edit;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = new wxButton(&parent, id, caption, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            if (c.kind == ControlKind::DefPushButton)
                button->SetDefault();
            window = button;
            break;
        }
        case ControlKind::DropDownList:
            window = new wxChoice(&parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  (c.style & kSort) ? wxCB_SORT : 0);
            break;
        case ControlKind::CheckBox: {
            if (c.style & kDisplayOnly)
                window = new DisplayCheckBox(&parent, id, caption);
            else
                window = new wxCheckBox(&parent, id, caption);
            DesktopStyle::CutCaptionAtEnd(*window);
            if (c.style & kTextLeft)
                DesktopStyle::PutTextLeft(*window);
            break;
        }
        case ControlKind::RadioButton:
            window = new wxRadioButton(&parent, id, caption, wxDefaultPosition, wxDefaultSize,
                                       (c.style & kGroup) ? wxRB_GROUP : 0);
            break;
        case ControlKind::ListView:
            window = new ListView(&parent, id, c.style & kListMode, c.style & kGridLines);
            break;
        case ControlKind::Picture: {
            long style = (c.style & kSunken) ? wxBORDER_SUNKEN : 0;
            if (c.style & kNotify)
                window = new wxGenericStaticBitmap(&parent, id, wxNullBitmap, wxDefaultPosition, wxDefaultSize, style);
            else
                window = new wxStaticBitmap(&parent, id, wxNullBitmap, wxDefaultPosition, wxDefaultSize, style);
            break;
        }
        case ControlKind::Placeholder: window = new wxPanel(&parent, id); break;
        case ControlKind::ProgressBar:
            window = new wxGauge(&parent, id, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
            break;
        case ControlKind::HorzLine:
            window = new wxStaticLine(&parent, id, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
            break;
        case ControlKind::VertLine:
            window = new wxStaticLine(&parent, id, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
            break;
        case ControlKind::OwnerDrawn: window = new OwnerDrawnCtrl(&parent, id); break;
        }
        if (c.style & kNotify)
            StaticNotify::Enable(*window);
        if (c.style & kDisabled)
            window->Disable();
        if (c.style & kHidden)
            window->Hide();
        if (c.style & kNoTabStop) {
            if (auto* edit = dynamic_cast<TemplateEdit*>(window))
                edit->SetTabStop(false);
            else
                window->SetCanFocus(false);
        }
        built_.push_back({&c, window, wxRect()});
        if (c.id != kIdStatic)
            items_[WindowId(c.id)] = window;
    }
}

void TemplateWindow::Place()
{
    // First the room the toolkit's controls need: one scale for the whole
    // window keeps the template's alignments and never makes rows overlap.
    FitScale();

    for (Built& b : built_) {
        const ControlTemplate* c = b.control;
        wxRect rect = units_.Rect(c->x, c->y, c->cx, RowUnits(*c));
        if (c->kind == ControlKind::DropDownList)
            rect.height = std::max(rect.height, DesktopStyle::ShownMinimumSize(*b.window).y);
        b.base = rect;
        b.window->SetSize(rect);
    }
    baseClient_ = wxSize(units_.X(template_.cx), units_.Y(template_.cy));
    requested_ = baseClient_;
    if (template_.minCx > 0 || template_.minCy > 0)
        host_.SetMinClientSize(LimitSize(template_.minCx, template_.minCy));
    if (template_.maxCx > 0 || template_.maxCy > 0)
        host_.SetMaxClientSize(LimitSize(template_.maxCx, template_.maxCy));
    host_.SetClientSize(baseClient_);
}

void TemplateWindow::FitScale()
{
    DesktopStyle::Realize(host_);
    wxRealPoint scale = NeededScale(false);
    units_.SetScale(scale.x, scale.y);
    // Each control's edges are rounded to pixels, which can leave one a
    // pixel short of that room; the scale from the unrounded sizes never does.
    if (AnyControlShort()) {
        scale = NeededScale(true);
        units_.SetScale(scale.x, scale.y);
    }
}

void TemplateWindow::FitFontToWorkArea(wxWindow& parent)
{
    // Room for a vertical scroll bar, which a window taller than the work area needs.
    constexpr double kStepPoints = 0.5;
    const int bar = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &host_));
    const int room = DesktopStyle::WorkArea(&host_).width - bar;
    const double least = template_.fontPoints;
    wxFont font = host_.GetFont();
    while (units_.X(template_.cx) > room && font.GetFractionalPointSize() > least) {
        font.SetFractionalPointSize(std::max(least, font.GetFractionalPointSize() - kStepPoints));
        // Controls take a new font only once the toolkit has drawn them, too
        // late to measure them: they are made anew in it.
        for (const Built& b : built_)
            b.window->Destroy();
        built_.clear();
        items_.clear();
        host_.SetFont(font);
        parent.SetFont(font);
        units_ = DialogUnits::ForFont(host_, font);
        Build(parent);
        Place();
    }
}

wxRealPoint TemplateWindow::NeededScale(bool unrounded) const
{
    const DialogUnits plain(units_.BaseX(), units_.BaseY());
    double scaleX = 1.0, scaleY = 1.0;
    for (const Built& b : built_) {
        const ControlTemplate* c = b.control;
        // Hidden controls too: the window may show them later.
        wxSize best = DesktopStyle::ShownMinimumSize(*b.window);
        if (IsSingleLineControl(*c) || c->kind == ControlKind::Static) {
            double height = unrounded ? RowUnits(*c) * plain.BaseY() / 8.0 : plain.Y(RowUnits(*c));
            if (height > 0 && best.y > height)
                scaleY = std::max(scaleY, best.y / height);
        }
        if (NeedsTextWidth(*c)) {
            double width = unrounded ? c->cx * plain.BaseX() / 4.0 : plain.X(c->cx);
            if (width > 0 && best.x > width)
                scaleX = std::max(scaleX, best.x / width);
        }
    }
    return wxRealPoint(std::min(scaleX, kMaxScaleX), std::min(scaleY, kMaxScaleY));
}

bool TemplateWindow::AnyControlShort() const
{
    for (const Built& b : built_) {
        const ControlTemplate* c = b.control;
        const wxSize best = DesktopStyle::ShownMinimumSize(*b.window);
        const wxRect rect = units_.Rect(c->x, c->y, c->cx, RowUnits(*c));
        // A closed drop-down list is placed at its least height anyway.
        const bool row = (IsSingleLineControl(*c) && c->kind != ControlKind::DropDownList)
            || c->kind == ControlKind::Static;
        if (row && best.y > rect.height)
            return true;
        if (NeedsTextWidth(*c) && best.x > rect.width)
            return true;
    }
    return false;
}

wxSize TemplateWindow::LimitSize(int cx, int cy) const
{
    return wxSize(cx > 0 ? units_.X(cx) : -1, cy > 0 ? units_.Y(cy) : -1);
}

void TemplateWindow::Relayout()
{
    // A capped window keeps its controls on the full area, of which it
    // shows the part at the scroll position.
    wxSize area = capped_ ? requested_ : controlParent_->GetClientSize();
    area.IncTo(scroll_->Fit(area));
    const wxPoint at = scroll_->Position();
    int dx = area.x - baseClient_.x, dy = area.y - baseClient_.y;
    for (const Built& b : built_) {
        unsigned a = b.control->anchor;
        wxRect rect = b.base;
        if (a & Anchor::kRight) {
            if (a & Anchor::kLeft)
                rect.width = std::max(0, rect.width + dx);
            else
                rect.x += dx;
        }
        if (a & Anchor::kBottom) {
            if (a & Anchor::kTop)
                rect.height = std::max(0, rect.height + dy);
            else
                rect.y += dy;
        }
        rect.Offset(-at);
        if (rect != b.window->GetRect())
            b.window->SetSize(rect);
    }
}

void TemplateWindow::SetClientUnits(int cx, int cy)
{
    auto clamp = [](int value, int least, int most) {
        if (least > 0)
            value = std::max(value, least);
        if (most > 0)
            value = std::min(value, most);
        return value;
    };
    cx = clamp(cx, template_.minCx, template_.maxCx);
    cy = clamp(cy, template_.minCy, template_.maxCy);
    requested_ = wxSize(units_.X(cx), units_.Y(cy));
    FitWorkArea(true);
}

void TemplateWindow::FitWorkArea(bool resize)
{
    wxSize client = requested_;
    const bool wasCapped = capped_;
    capped_ = false;
    const wxRect work = DesktopStyle::WorkArea(&host_);
    if (initialised_) {
        // What the window adds around its client area: border, title bar, menu bar.
        const wxSize extra = host_.GetSize() - host_.GetClientSize();
        const wxSize room(work.width - extra.x, work.height - extra.y);
        ShortenToRoom(room.y, resize);
        client = requested_;
        if (requested_.x > room.x || requested_.y > room.y) {
            const wxSize bar = scroll_->BarSize();
            const ScrollArea::Bars bars = ScrollArea::Needed(requested_, room, bar);
            capped_ = true;
            client.x = std::min(requested_.x + (bars.vertical ? bar.x : 0), room.x);
            client.y = std::min(requested_.y + (bars.horizontal ? bar.y : 0), room.y);
        }
    }
    // A window that fits keeps the size it has.
    if (!resize && !capped_ && !wasCapped)
        return;
    if (template_.minCx > 0 || template_.minCy > 0) {
        wxSize least = LimitSize(template_.minCx, template_.minCy);
        if (capped_)
            least.DecTo(client);
        host_.SetMinClientSize(least);
    }
    host_.SetClientSize(client);
    // The toolkit sizes a frame's control panel only once it is shown.
    if (controlParent_ != &host_)
        controlParent_->SetSize(host_.GetClientSize());
    // A shown window that grew past the work area's edge moves back onto it.
    if (host_.IsShown()) {
        const wxRect outer = host_.GetRect();
        const wxPoint to(std::clamp(outer.x, work.x, std::max(work.x, work.GetRight() + 1 - outer.width)),
                         std::clamp(outer.y, work.y, std::max(work.y, work.GetBottom() + 1 - outer.height)));
        if (to != outer.GetPosition())
            host_.Move(to);
    }
    Relayout();
}

void TemplateWindow::SetTrackSizes(const wxSize& least, const wxSize& most) { host_.SetSizeHints(least, most); }

void TemplateWindow::ShortenToRoom(int room, bool& resize)
{
    // A window whose template sets a least height gives up height, its
    // anchored controls following, before it scrolls.
    if (template_.minCy <= 0 || requested_.y <= room)
        return;
    const int least = LimitSize(template_.minCx, template_.minCy).y;
    if (least >= requested_.y)
        return;
    requested_.y = std::max(room, least);
    resize = true;
}

wxSize TemplateWindow::AreaSize() const
{
    wxSize area = capped_ ? requested_ : controlParent_->GetClientSize();
    area.IncTo(scroll_->View());
    return area;
}

bool TemplateWindow::Scrolls() const { return scroll_->Scrolls(); }

wxPoint TemplateWindow::ScrollPosition() const { return scroll_->Position(); }

bool TemplateWindow::ScrollIntoView(int id)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    wxRect rect = window->GetRect();
    rect.Offset(scroll_->Position());
    scroll_->ShowRect(rect);
    return true;
}

wxWindow* TemplateWindow::Item(int id) const
{
    auto it = items_.find(WindowId(id));
    return it == items_.end() ? nullptr : it->second;
}

std::string TemplateWindow::GetItemText(int id) const
{
    wxWindow* window = Item(id);
    if (!window)
        return std::string();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        return UnitText::FromWxLossy(edit->GetValue());
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        return UnitText::FromWxLossy(choice->GetStringSelection());
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        return UnitText::FromWxLossy(label->GetLabelText());
    if (auto* control = dynamic_cast<wxControl*>(window))
        return UnitText::FromWxLossy(control->GetLabelText());
    return UnitText::FromWxLossy(window->GetLabel());
}

bool TemplateWindow::SetItemText(int id, const std::string& text)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    wxString value = UnitText::ToWx(text);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
        edit->ChangeValue(value);
        TextLimit::Accept(*edit);
    } else if (auto* label = dynamic_cast<wxStaticText*>(window))
        label->SetLabelText(value);
    else if (auto* control = dynamic_cast<wxControl*>(window))
        control->SetLabelText(value);
    else
        window->SetLabel(value);
    return true;
}

namespace {

bool InvalidItem(const char* call, int id)
{
    Prompt::Message(FormatStr("%s() Error: Invalid Item ID (%d)", call, id), Prompt::Buttons::Ok, Prompt::Icon::Error);
    return false;
}

} // namespace

bool TemplateWindow::EnableItem(int id, bool enable)
{
    wxWindow* window = Item(id);
    if (!window)
        return InvalidItem("EnableItem", id);
    window->Enable(enable);
    return true;
}

bool TemplateWindow::ProtectItem(int id, bool protect)
{
    return ProtectControl(id, protect) || InvalidItem("ProtectItem", id);
}

bool TemplateWindow::GotoItem(int id) { return GotoControl(id) || InvalidItem("GotoItem", id); }

bool TemplateWindow::SetItemColours(int id, const wxColour& text, const wxColour& background)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    window->SetForegroundColour(text);
    // A protected edit without a colour of its own keeps the read-only grey.
    if (!background.IsOk() && IsControlProtected(id))
        window->SetBackgroundColour(ReadOnlyEdit::Background());
    else
        window->SetBackgroundColour(background);
    window->Refresh();
    return true;
}

int TemplateWindow::SetItemTextWrapped(int id, const std::string& text)
{
    auto* label = ItemAs<wxStaticText>(id);
    if (!label)
        return 0;
    int width = label->GetSize().x;
    wxString wrapped;
    int lines = 0;
    for (const wxString& paragraph : wxSplit(wxString::FromUTF8(text), '\n', '\0')) {
        if (lines > 0)
            wrapped += "\n";
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
            wxString longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && label->GetTextExtent(longer).x > width) {
                wrapped += line + "\n";
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
        wrapped += line;
        ++lines;
    }
    if (text.empty())
        lines = 0;
    // The toolkit would break an over-long word between characters.
    gtk_label_set_line_wrap(GTK_LABEL(label->GetHandle()), FALSE);
    label->SetLabelText(wrapped);
    return lines;
}

bool TemplateWindow::UpdateData(bool save)
{
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

void TemplateWindow::SetDefaultButton(int id)
{
    if (auto* button = ItemAs<wxButton>(id))
        button->SetDefault();
}

void TemplateWindow::ClearDefaultButton(int id)
{
    wxWindow* button = Item(id);
    if (button && host_.GetDefaultItem() == button)
        host_.SetDefaultItem(nullptr);
}

bool TemplateWindow::GotoControl(int id)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    window->SetFocus();
    // Also where the toolkit tells no focus change (a window not shown).
    ScrollIntoView(id);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        edit->SelectAll();
    return true;
}

bool TemplateWindow::ProtectControl(int id, bool protect)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
        edit->SetEditable(!protect);
        ReadOnlyEdit::SetLook(*edit, protect);
    }
    if (auto* edit = dynamic_cast<TemplateEdit*>(window)) {
        edit->SetTabStop(!protect);
        // A display field made writable takes input like any edit.
        if (!protect)
            edit->SetDisplayField(false);
    } else {
        window->SetCanFocus(!protect);
    }
    if (protect)
        protected_.insert(window->GetId());
    else
        protected_.erase(window->GetId());
    return true;
}

void TemplateWindow::SetTimer(int id, int ms)
{
    auto& timer = timers_[id];
    if (!timer)
        timer = std::make_unique<wxTimer>(&host_, id);
    timer->Start(ms);
}

void TemplateWindow::KillTimer(int id)
{
    auto it = timers_.find(id);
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
    if (TimerRunning(id))
        OnTimer(id);
}

void TemplateWindow::EnableAboutItem(const std::string& text) { aboutText_ = text; }

void TemplateWindow::PressHelp()
{
    if (!aboutText_.empty())
        OnSysCommand(kAboutCommand);
}

void TemplateWindow::OpenContextMenu(const wxPoint& where)
{
    if (aboutText_.empty())
        return;
    wxMenu menu;
    menu.Append(kAboutCommand, wxString::FromUTF8(aboutText_) + "\tF1");
    int chosen = Prompt::Popup(host_, menu, where);
    if (chosen == kAboutCommand)
        OnSysCommand(kAboutCommand);
}

void TemplateWindow::HandleContextMenu(wxContextMenuEvent& event)
{
    // An edit keeps its own menu (cut, copy, paste).
    if (dynamic_cast<wxTextCtrl*>(event.GetEventObject())) {
        event.Skip();
        return;
    }
    wxPoint where = event.GetPosition();
    OpenContextMenu(where == wxDefaultPosition ? wxDefaultPosition : host_.ScreenToClient(where));
}

void TemplateWindow::HandleCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE: OnCancel(); return;
    case WXK_F1:
        if (!aboutText_.empty()) {
            PressHelp();
            return;
        }
        break;
    case WXK_F10:
        // The keyboard's context menu: the window's, even from an edit
        // (whose own menu stays on the right mouse button).
        if (event.GetModifiers() == wxMOD_SHIFT && !aboutText_.empty()) {
            OpenContextMenu();
            return;
        }
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: {
        auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
        if (!(edit && edit->IsMultiLine()) && !dynamic_cast<wxButton*>(wxWindow::FindFocus())) {
            HandleEnter();
            return;
        }
        break;
    }
    default: break;
    }
    event.Skip();
}

void TemplateWindow::HandleEnter()
{
    auto* button = dynamic_cast<wxButton*>(host_.GetDefaultItem());
    if (!button && enterReachesOk_) {
        OnOK();
        return;
    }
    if (!button || !button->IsEnabled() || !button->IsShown())
        return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

bool TemplateWindow::FocusFirstInput()
{
    // The toolkit's own choice when a window is shown follows the controls'
    // places on screen, not the tab order.
    for (const Built& b : built_) {
        if (b.control->id == kIdStatic || !b.window->CanAcceptFocusFromKeyboard())
            continue;
        DesktopStyle::FocusInWindow(*b.window);
        ScrollIntoView(b.control->id);
        if (auto* edit = dynamic_cast<wxTextCtrl*>(b.window))
            edit->SelectAll();
        return true;
    }
    return false;
}

void TemplateWindow::HandleActivate(wxActivateEvent& event)
{
    event.Skip();
    // Back from another window (a message box, say) with the control that
    // had the focus gone or disabled meanwhile: the toolkit leaves the
    // focus nowhere, and keys would reach no control.
    if (event.GetActive() && !gtk_window_get_focus(GTK_WINDOW(host_.GetHandle())))
        FocusFirstInput();
}

void TemplateWindow::HandleClose(wxCloseEvent& event)
{
    if (event.CanVeto())
        event.Veto();
    OnCancel();
}

bool TemplateWindow::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool TemplateWindow::DoDataExchange(DataExchange&) { return true; }

void TemplateWindow::OnOK()
{
    if (UpdateData(true))
        EndDialog(wxID_OK);
}

void TemplateWindow::OnCancel() { EndDialog(wxID_CANCEL); }

void TemplateWindow::OnTimer(int) {}

void TemplateWindow::OnAppMessage(const AppMessage&) {}

void TemplateWindow::OnSysCommand(int) {}

void TemplateWindow::OnClicked(int id, std::function<void()> handler)
{
    auto call = [handler](wxCommandEvent&) { handler(); };
    int window = WindowId(id);
    host_.Bind(wxEVT_BUTTON, call, window);
    host_.Bind(wxEVT_CHECKBOX, call, window);
    host_.Bind(wxEVT_RADIOBUTTON, call, window);
    host_.Bind(EVT_STATIC_CLICKED, call, window);
}

void TemplateWindow::OnDoubleClicked(int id, std::function<void()> handler)
{
    host_.Bind(EVT_STATIC_DOUBLE_CLICKED, [handler](wxCommandEvent&) { handler(); }, WindowId(id));
}

void TemplateWindow::OnRowRightClick(int id, std::function<void(int row)> handler)
{
    if (auto* list = ItemAs<ListView>(id))
        list->KeepRightClicks();
    host_.Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [handler](wxListEvent& event) { handler(int(event.GetIndex())); },
               WindowId(id));
}

void TemplateWindow::OnRowDoubleClick(int id, std::function<void(int row)> handler)
{
    host_.Bind(wxEVT_LIST_ITEM_ACTIVATED, [handler](wxListEvent& event) { handler(int(event.GetIndex())); },
               WindowId(id));
}

void TemplateWindow::OnSelChange(int id, std::function<void()> handler)
{
    host_.Bind(wxEVT_CHOICE, [handler](wxCommandEvent&) { handler(); }, WindowId(id));
}
