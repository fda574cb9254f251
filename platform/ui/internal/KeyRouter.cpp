/*
 * Handles a template window's keys and context menu by calling the three actions the owner
 * supplies. The About item is offered only once EnableAboutItem has set non-empty text.
 * HandleCharHook sees keys before the focused control, and any key it does not take goes on
 * through Skip.
 */
#include "KeyRouter.h"

#include "Prompt.h"
#include "TemplateWindow.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

KeyRouter::KeyRouter(wxTopLevelWindow& host, Actions actions) : host_(host), actions_(std::move(actions)) {}

void KeyRouter::PressHelp()
{
    if (!aboutText_.empty())
        actions_.about();
}

void KeyRouter::OpenContextMenu(const wxPoint& where)
{
    if (aboutText_.empty())
        return;
    wxMenu menu;
    menu.Append(TemplateWindow::kAboutCommand, wxString::FromUTF8(aboutText_) + "\tF1");
    int chosen = Prompt::Popup(host_, menu, where);
    if (chosen == TemplateWindow::kAboutCommand)
        actions_.about();
}

void KeyRouter::HandleContextMenu(wxContextMenuEvent& event)
{
    // An edit keeps its own menu (cut, copy, paste).
    if (dynamic_cast<wxTextCtrl*>(event.GetEventObject())) {
        event.Skip();
        return;
    }
    wxPoint where = event.GetPosition();
    // A context menu raised from the keyboard carries wxDefaultPosition, which is kept so the menu
    // opens at its default place. A mouse position is turned into client coordinates.
    OpenContextMenu(where == wxDefaultPosition ? wxDefaultPosition : host_.ScreenToClient(where));
}

void KeyRouter::HandleCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        actions_.cancel();
        return;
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
            OpenContextMenu(wxDefaultPosition);
            return;
        }
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: {
        auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
        // Enter in a multi-line edit makes a new line, and a focused button handles Enter itself.
        if (!(edit && edit->IsMultiLine()) && !dynamic_cast<wxButton*>(wxWindow::FindFocus())) {
            HandleEnter();
            return;
        }
        break;
    }
    default:
        break;
    }
    event.Skip();
}

void KeyRouter::HandleEnter()
{
    auto* button = dynamic_cast<wxButton*>(host_.GetDefaultItem());
    // With no default button, Enter reaches OK only when the window asked for it. A disabled or
    // hidden default button takes Enter and does nothing.
    if (!button && enterReachesOk_) {
        actions_.ok();
        return;
    }
    if (!button || !button->IsEnabled() || !button->IsShown())
        return;
    // A click event sent to the button's own handler, as if it had been pressed.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}
