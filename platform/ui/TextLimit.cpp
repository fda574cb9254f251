#include "TextLimit.h"

#include "Prompt.h"

#include <algorithm>
#include <wx/clntdata.h>
#include <wx/textctrl.h>

namespace TextLimit {
namespace {

// Kept with the edit itself, so every path that sets its text can reach it.
struct State : wxClientData {
    size_t limit = 0;
    wxString accepted;
};

State* StateOf(const wxTextCtrl& edit) { return dynamic_cast<State*>(edit.GetClientObject()); }

void Check(wxTextCtrl& edit, wxCommandEvent& event)
{
    event.Skip();
    State* state = StateOf(edit);
    if (!state)
        return;
    wxString text = edit.GetValue();
    size_t allowed = std::max(state->limit, state->accepted.length());
    if (text.length() <= allowed) {
        state->accepted = text;
        return;
    }
    // The insertion point ends what was just typed, pasted or dropped: the
    // excess is cut from there, so the text that was already in stays.
    size_t excess = text.length() - allowed;
    size_t end = size_t(std::max(0L, edit.GetInsertionPoint()));
    if (end < excess || end > text.length())
        end = text.length();
    text.erase(end - excess, excess);
    edit.ChangeValue(text);
    edit.SetInsertionPoint(long(end - excess));
    state->accepted = text;
    Prompt::Beep();
}

} // namespace

void Apply(wxTextCtrl& edit, size_t bytes)
{
    bool bound = StateOf(edit) != nullptr;
    auto* state = new State;
    state->limit = bytes;
    state->accepted = edit.GetValue();
    edit.SetClientObject(state);
    if (!bound)
        edit.Bind(wxEVT_TEXT, [&edit](wxCommandEvent& event) { Check(edit, event); });
}

void Accept(wxTextCtrl& edit)
{
    if (State* state = StateOf(edit))
        state->accepted = edit.GetValue();
}

size_t Of(const wxTextCtrl& edit)
{
    State* state = StateOf(edit);
    return state ? state->limit : 0;
}

} // namespace TextLimit
