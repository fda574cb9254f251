/*
 * Resolves template ids to the controls TemplateControls built, mapping OK and Cancel through
 * WindowId, and acts on them. An unknown id is reported at one of three levels: an error box
 * (InvalidItem), standard error (Reported), or standard error plus an assert (Required). Text
 * crosses between std::string and wxString through UnitText. Protection is remembered in
 * protected_ by window id, so SetColours can tell a protected control. Focus changes also scroll
 * through the layout, so a scrolling window shows the control.
 */
#include "ItemAccess.h"

#include "DesktopStyle.h"
#include "DialogTemplate.h"
#include "FormatStr.h"
#include "Prompt.h"
#include "ReadOnlyEdit.h"
#include "TemplateControls.h"
#include "TemplateEdit.h"
#include "TemplateLayout.h"
#include "TextLimit.h"
#include "UnitText.h"

#include <cassert>
#include <cstdio>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

// Always false, so callers can write the call as "found || InvalidItem(...)".
bool InvalidItem(const char* call, int id)
{
    Prompt::Message(FormatStr("%s() Error: Invalid Item ID (%d)", call, id), Prompt::Buttons::Ok, Prompt::Icon::Error);
    return false;
}

} // namespace

ItemAccess::ItemAccess(wxTopLevelWindow& host, const TemplateControls& controls, TemplateLayout& layout)
    : host_(host), controls_(controls), layout_(layout)
{
}

wxWindow* ItemAccess::Item(int id) const { return controls_.Find(TemplateControls::WindowId(id)); }

wxWindow* ItemAccess::Reported(const char* call, int id) const
{
    wxWindow* window = Item(id);
    if (!window)
        std::fprintf(stderr, "%s() Error: Invalid Item ID (%d)\n", call, id);
    return window;
}

wxWindow* ItemAccess::Required(const char* call, int id) const
{
    wxWindow* window = Reported(call, id);
    // The assert vanishes from release builds, so callers still test for null.
    assert(window && "the template has no control with this id");
    return window;
}

std::string ItemAccess::GetText(int id) const
{
    wxWindow* window = Required("GetItemText", id);
    if (!window)
        return std::string();
    // The most specific kind is tested first. A choice gives its selected string, which is empty
    // with no selection. Labels and controls give their text without mnemonic markup.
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

bool ItemAccess::SetText(int id, const std::string& text)
{
    wxWindow* window = Required("SetItemText", id);
    if (!window)
        return false;
    wxString value = UnitText::ToWx(text);
    // TemplateEdit is a wxTextCtrl, so it must be tested before the plain edit branch. Both set
    // text without a text event, then apply the text limit.
    if (auto* edit = dynamic_cast<TemplateEdit*>(window)) {
        edit->ChangeText(value);
        TextLimit::Accept(*edit);
    } else if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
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

// Greedy word wrap to the label's present width, returning the line count. For example, if "aa bb"
// fits and "aa bb cc" does not, the lines are "aa bb" and "cc", giving 2. A word wider than the
// label stays whole on its own line.
int ItemAccess::SetTextWrapped(int id, const std::string& text)
{
    auto* label = dynamic_cast<wxStaticText*>(Reported("SetItemTextWrapped", id));
    if (!label)
        return 0;
    int width = label->GetSize().x;
    wxString wrapped;
    int lines = 0;
    // Each newline starts a paragraph. The '\0' escape turns escaping off.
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
    // Empty text counts as no lines.
    if (text.empty())
        lines = 0;
    DesktopStyle::KeepLinesWhole(*label);
    label->SetLabelText(wrapped);
    return lines;
}

bool ItemAccess::SetColours(int id, const wxColour& text, const wxColour& background)
{
    wxWindow* window = Reported("SetItemColours", id);
    if (!window)
        return false;
    window->SetForegroundColour(text);
    // A protected edit without a colour of its own keeps the read-only grey.
    if (!background.IsOk() && IsProtected(id))
        window->SetBackgroundColour(ReadOnlyEdit::Background());
    else
        window->SetBackgroundColour(background);
    window->Refresh();
    return true;
}

bool ItemAccess::EnableItem(int id, bool enable)
{
    wxWindow* window = Item(id);
    if (!window)
        return InvalidItem("EnableItem", id);
    window->Enable(enable);
    return true;
}

bool ItemAccess::ProtectItem(int id, bool protect)
{
    // ProtectControl is false only when there is no control, so the box appears only then.
    return ProtectControl(id, protect) || InvalidItem("ProtectItem", id);
}

bool ItemAccess::GotoItem(int id) { return GotoControl(id) || InvalidItem("GotoItem", id); }

bool ItemAccess::GotoControl(int id)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    window->SetFocus();
    // Also where the toolkit tells no focus change (a window not shown).
    layout_.ScrollIntoView(*window);
    // The whole text is selected so that typing replaces it.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        edit->SelectAll();
    return true;
}

bool ItemAccess::ProtectControl(int id, bool protect)
{
    wxWindow* window = Item(id);
    if (!window)
        return false;
    // An edit stops taking input and looks read-only. A TemplateEdit leaves the tab order through
    // its own setting, and other windows lose focus altogether.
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
    // Kept by window id, the same key IsProtected looks up.
    if (protect)
        protected_.insert(window->GetId());
    else
        protected_.erase(window->GetId());
    return true;
}

bool ItemAccess::IsProtected(int id) const { return protected_.count(TemplateControls::WindowId(id)) != 0; }

bool ItemAccess::ScrollIntoView(int id)
{
    wxWindow* window = Reported("ScrollIntoView", id);
    if (!window)
        return false;
    layout_.ScrollIntoView(*window);
    return true;
}

void ItemAccess::SetDefaultButton(int id)
{
    // An id whose control is not a button is ignored.
    if (auto* button = dynamic_cast<wxButton*>(Required("SetDefaultButton", id)))
        button->SetDefault();
}

void ItemAccess::ClearDefaultButton(int id)
{
    wxWindow* button = Required("ClearDefaultButton", id);
    // Only the current default is cleared; another default button stays.
    if (button && host_.GetDefaultItem() == button)
        host_.SetDefaultItem(nullptr);
}

bool ItemAccess::FocusFirstInput()
{
    // The toolkit's own choice when a window is shown follows the controls'
    // places on screen, not the tab order.
    for (const TemplateControls::Control& b : controls_.All()) {
        // Controls without an id are skipped, as are any the keyboard cannot focus.
        if (b.control->id == kIdStatic || !b.window->CanAcceptFocusFromKeyboard())
            continue;
        DesktopStyle::FocusInWindow(*b.window);
        layout_.ScrollIntoView(*b.window);
        if (auto* edit = dynamic_cast<wxTextCtrl*>(b.window))
            edit->SelectAll();
        return true;
    }
    return false;
}
