/*
 * Builds the toolkit control for one template item. Create hands the item to CreateWidget, which
 * switches on its kind, while helpers for labels, edits and check boxes turn the item's style bits
 * into toolkit styles and extra behaviour. Create then applies the bits every kind shares: notify,
 * disabled, hidden and out of the tab order. Upper-case and digits-only edits get event handlers
 * bound to the edit itself. The window is made as a child of parent at default size and position,
 * for the layout to place.
 */
#include "ControlFactory.h"

#include "DesktopStyle.h"
#include "DialogTemplate.h"
#include "DisplayCheckBox.h"
#include "ListView.h"
#include "OwnerDrawnCtrl.h"
#include "ReadOnlyEdit.h"
#include "StaticNotify.h"
#include "TemplateEdit.h"
#include "UnitText.h"

#include <cwctype>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
// After the native label, whose declaration it would otherwise suppress.
#include <wx/generic/statbmpg.h>
#include <wx/generic/stattextg.h>

namespace ControlFactory {
namespace {

// The whole text is rewritten after each change. ChangeValue sends no text event, so the handler
// does not run again, and the caret is put back so that typing in the middle keeps its place.
void MakeUpperCaseEdit(wxTextCtrl* edit)
{
    edit->Bind(wxEVT_TEXT, [edit](wxCommandEvent& event) {
        wxString text = edit->GetValue();
        wxString upper = UnitText::Upper(text);
        // Only when case changed something, so ordinary typing is left alone.
        if (upper != text) {
            long at = edit->GetInsertionPoint();
            edit->ChangeValue(upper);
            edit->SetInsertionPoint(at);
        }
        // Other handlers of the text event still see it.
        event.Skip();
    });
}

void MakeNumberEdit(wxTextCtrl* edit)
{
    // Printable keys other than digits are dropped with a bell, because the event is not skipped.
    // Keys below 32 (backspace, tab, return), Delete and any Ctrl combination pass. For example
    // '7' reaches the edit and 'x' does not.
    edit->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        wxChar key = event.GetUnicodeKey();
        if (key != WXK_NONE && key >= 32 && key != WXK_DELETE && !std::iswdigit(wint_t(key)) && !event.ControlDown()) {
            wxBell();
            return;
        }
        event.Skip();
    });
}

wxWindow* CreateStatic(wxWindow& parent, const ControlTemplate& c, int id, const wxString& caption)
{
    using namespace DialogStyle;
    // Right wins over centre when both are set, and left is the fallback. wxST_NO_AUTORESIZE keeps
    // the label at the size the layout gives it when its text changes later.
    long style = wxST_NO_AUTORESIZE
        | ((c.style & kRight)        ? wxALIGN_RIGHT
               : (c.style & kCenter) ? wxALIGN_CENTRE_HORIZONTAL
                                     : wxALIGN_LEFT);
    // The native label gets no mouse events of its own.
    if (c.style & kNotify)
        return new wxGenericStaticText(&parent, id, caption, wxDefaultPosition, wxDefaultSize, style);
    return new wxStaticText(&parent, id, caption, wxDefaultPosition, wxDefaultSize, style);
}

wxWindow* CreateEdit(wxWindow& parent, const ControlTemplate& c, int id)
{
    using namespace DialogStyle;
    long style = 0;
    // Display-only implies read-only. It also marks the edit as a display field once it is built.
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
    // The look is set after the behaviour handlers are bound, on the finished edit.
    if (readOnly)
        ReadOnlyEdit::SetLook(*edit, true);
    if (c.style & kDisplayOnly)
        edit->SetDisplayField(true);
    return edit;
}

wxWindow* CreateCheckBox(wxWindow& parent, const ControlTemplate& c, int id, const wxString& caption)
{
    using namespace DialogStyle;
    wxWindow* box = nullptr;
    if (c.style & kDisplayOnly)
        box = new DisplayCheckBox(&parent, id, caption);
    else
        box = new wxCheckBox(&parent, id, caption);
    // Both kinds of box get the caption cut, and the text is optionally moved left.
    DesktopStyle::CutCaptionAtEnd(*box);
    if (c.style & kTextLeft)
        DesktopStyle::PutTextLeft(*box);
    return box;
}

wxWindow* CreateWidget(wxWindow& parent, const ControlTemplate& c, int id)
{
    using namespace DialogStyle;
    // Template captions are UTF-8.
    const wxString caption = wxString::FromUTF8(c.caption);
    switch (c.kind) {
    case ControlKind::Static:
        return CreateStatic(parent, c, id, caption);
    case ControlKind::GroupBox:
        return new wxStaticBox(&parent, id, caption);
    case ControlKind::Edit:
        return CreateEdit(parent, c, id);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        // wxBU_EXACTFIT lets a button be as small as its label. A default push button also becomes
        // the window's default item.
        auto* button = new wxButton(&parent, id, caption, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        if (c.kind == ControlKind::DefPushButton)
            button->SetDefault();
        return button;
    }
    case ControlKind::DropDownList:
        // The list starts empty, and kSort keeps later items sorted.
        return new wxChoice(&parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            (c.style & kSort) ? wxCB_SORT : 0);
    case ControlKind::CheckBox:
        return CreateCheckBox(parent, c, id, caption);
    case ControlKind::RadioButton:
        // kGroup starts a new radio group at this button.
        return new wxRadioButton(&parent, id, caption, wxDefaultPosition, wxDefaultSize,
                                 (c.style & kGroup) ? wxRB_GROUP : 0);
    case ControlKind::ListView:
        return new ListView(&parent, id, c.style & kListMode, c.style & kGridLines);
    case ControlKind::Picture: {
        // The picture starts with no bitmap. As with labels, the notifying kind uses the generic
        // widget, which gets mouse events of its own.
        long style = (c.style & kSunken) ? wxBORDER_SUNKEN : 0;
        if (c.style & kNotify)
            return new wxGenericStaticBitmap(&parent, id, wxNullBitmap, wxDefaultPosition, wxDefaultSize, style);
        return new wxStaticBitmap(&parent, id, wxNullBitmap, wxDefaultPosition, wxDefaultSize, style);
    }
    case ControlKind::Placeholder:
        return new wxPanel(&parent, id);
    case ControlKind::ProgressBar:
        // The gauge's range is 100.
        return new wxGauge(&parent, id, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
    case ControlKind::HorzLine:
        return new wxStaticLine(&parent, id, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    case ControlKind::VertLine:
        return new wxStaticLine(&parent, id, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    case ControlKind::OwnerDrawn:
        return new OwnerDrawnCtrl(&parent, id);
    }
    return nullptr;
}

} // namespace

wxWindow* Create(wxWindow& parent, const ControlTemplate& control, int windowId)
{
    using namespace DialogStyle;
    wxWindow* window = CreateWidget(parent, control, windowId);
    // Notify is applied to any kind carrying it, not only labels and pictures.
    if (control.style & kNotify)
        StaticNotify::Enable(*window);
    if (control.style & kDisabled)
        window->Disable();
    if (control.style & kHidden)
        window->Hide();
    // A TemplateEdit leaves the tab order through its own setting. Any other window is made unable
    // to take focus at all.
    if (control.style & kNoTabStop) {
        if (auto* edit = dynamic_cast<TemplateEdit*>(window))
            edit->SetTabStop(false);
        else
            window->SetCanFocus(false);
    }
    return window;
}

} // namespace ControlFactory
