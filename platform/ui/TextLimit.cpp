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
    // What came in is what differs from the accepted text between their
    // common start and end (the insertion point is not yet moved when the
    // toolkit reports the change): its tail is cut, the text that was
    // already there stays.
    const wxString& before = state->accepted;
    size_t common = std::min(before.length(), text.length());
    size_t prefix = 0;
    while (prefix < common && before[prefix] == text[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < common - prefix && before[before.length() - 1 - suffix] == text[text.length() - 1 - suffix])
        ++suffix;
    size_t excess = text.length() - allowed;
    size_t end = text.length() - suffix;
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
