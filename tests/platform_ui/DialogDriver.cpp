/*
 * Carries out user actions on a template window's controls without real input. Each action looks
 * the control up by id, refuses when it is missing, disabled or hidden, and sets the control's
 * state. Where a real action would send an event, it then hands the matching command event to the
 * control's own handler so the dialog's bindings run. The query functions read state back from the
 * same lookups. The frame functions pass straight to TemplateFrame's menu methods.
 */
#include "DialogDriver.h"

#include "TemplateFrame.h"

#include <wx/toplevel.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace DialogDriver {
namespace {

// IsThisEnabled reads only the window's own flag, so a control under a disabled parent still
// counts as usable. A null window counts as unusable.
bool Usable(const wxWindow* window) { return window && window->IsThisEnabled() && window->IsShown(); }

} // namespace

bool Click(TemplateWindow& dialog, int id)
{
    wxWindow* window = dialog.Item(id);
    if (!Usable(window))
        return false;
    // A button changes nothing and keeps wxEVT_BUTTON. Any other kind, such as an edit or a
    // static, returns false and sends no event.
    wxEventType type = wxEVT_BUTTON;
    if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
        // The value is toggled before the event is sent, so handlers see the new state. Two clicks
        // restore the original.
        check->SetValue(!check->GetValue());
        type = wxEVT_CHECKBOX;
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
        radio->SetValue(true);
        type = wxEVT_RADIOBUTTON;
    } else if (!dynamic_cast<wxButton*>(window)) {
        return false;
    }
    wxCommandEvent event(type, window->GetId());
    event.SetEventObject(window);
    // The int is 1 for every kind, even for a check box just turned off, so handlers must read the
    // control, not the event.
    event.SetInt(1);
    window->GetEventHandler()->ProcessEvent(event);
    return true;
}

bool Type(TemplateWindow& dialog, int id, const std::string& text)
{
    auto* edit = dialog.ItemAs<wxTextCtrl>(id);
    if (!Usable(edit) || !edit->IsEditable())
        return false;
    // SetValue sends the text event; upper-casing and length limits act on it.
    edit->SetValue(wxString::FromUTF8(text));
    return true;
}

bool Choose(TemplateWindow& dialog, int id, int index)
{
    auto* choice = dialog.ItemAs<wxChoice>(id);
    // The index is checked against the item count before SetSelection, so an out-of-range pick
    // sends no event.
    if (!Usable(choice) || index < 0 || unsigned(index) >= choice->GetCount())
        return false;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
    return true;
}

std::string Text(const TemplateWindow& dialog, int id) { return dialog.GetItemText(id); }

bool IsEnabled(const TemplateWindow& dialog, int id)
{
    wxWindow* window = dialog.Item(id);
    return window && window->IsThisEnabled();
}

bool IsShown(const TemplateWindow& dialog, int id)
{
    wxWindow* window = dialog.Item(id);
    return window && window->IsShown();
}

bool IsProtected(const TemplateWindow& dialog, int id)
{
    auto* edit = dialog.ItemAs<wxTextCtrl>(id);
    // Both conditions must hold: the edit is read-only and the dialog's own protected record says
    // so.
    return edit && !edit->IsEditable() && dialog.IsControlProtected(id);
}

bool IsDefault(const TemplateWindow& dialog, int id)
{
    wxWindow* window = dialog.Item(id);
    return window && dialog.HostWindow().GetDefaultItem() == window;
}

bool HasFocus(const TemplateWindow& dialog, int id)
{
    wxWindow* window = dialog.Item(id);
    return window && wxWindow::FindFocus() == window;
}

bool Command(TemplateFrame& frame, int id) { return frame.ChooseMenuItem(id); }

bool IsChecked(const TemplateFrame& frame, int id) { return frame.IsMenuItemChecked(id); }

bool IsMenuEnabled(const TemplateFrame& frame, int id) { return frame.IsMenuItemEnabled(id); }

} // namespace DialogDriver
