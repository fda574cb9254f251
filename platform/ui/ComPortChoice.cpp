#include "ComPortChoice.h"

#include "FormatStr.h"
#include "Prompt.h"
#include "TemplateWindow.h"

#include <algorithm>
#include <cstdint>
#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/dcclient.h>

namespace ComPortChoice {
namespace {

void Fill(wxChoice& list, const std::vector<ComPortProbeResult>& probes)
{
    list.Clear();
    for (const auto& probe : probes) {
        if (!probe.available)
            continue;
        int index = list.Append(FormatStr("COM%d", probe.port));
        if (index >= 0)
            list.SetClientData(unsigned(index), reinterpret_cast<void*>(static_cast<intptr_t>(probe.port)));
    }
    if (list.GetCount() > 0)
        list.SetSelection(0);
}

const ControlTemplate* FindControl(const DialogTemplate& tmpl, int id)
{
    for (const ControlTemplate& c : tmpl.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

// The distance from the lowest control wholly above the note to the note.
int GapAbove(const DialogTemplate& tmpl, const ControlTemplate& note)
{
    int above = 0;
    for (const ControlTemplate& c : tmpl.controls)
        if (&c != &note && c.y + c.cy <= note.y)
            above = std::max(above, c.y + c.cy);
    return note.y - above;
}

// A word's pieces, each but the last ending at a place where a device path
// may be broken: after '/', '-' or '_'.
std::vector<wxString> Pieces(const wxString& word)
{
    std::vector<wxString> pieces(1);
    for (wxUniChar c : word) {
        pieces.back() += c;
        if (c == '/' || c == '-' || c == '_')
            pieces.emplace_back();
    }
    if (pieces.size() > 1 && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

// The text broken into lines no wider than the label: at blanks, and a word
// wider than that (a long device path) at its break places, or between
// characters where a piece alone is too wide, so that all of it shows.
wxString WrapToLabel(const wxString& text, const wxWindow& label)
{
    if (text.empty())
        return text;
    const int width = label.GetSize().x;
    auto fits = [&](const wxString& line) { return label.GetTextExtent(line).x <= width; };
    wxString wrapped, line;
    auto endLine = [&] {
        wrapped += line + "\n";
        line.clear();
    };
    auto join = [&](const wxString& glue, const wxString& piece) { return line.empty() ? piece : line + glue + piece; };
    for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
        for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
            if (fits(join(" ", word))) {
                line = join(" ", word);
                continue;
            }
            if (!line.empty() && fits(word)) {
                endLine();
                line = word;
                continue;
            }
            wxString glue = " ";
            for (const wxString& piece : Pieces(word)) {
                if (!fits(join(glue, piece))) {
                    if (!line.empty())
                        endLine();
                    for (wxUniChar c : piece) {
                        if (!line.empty() && !fits(line + c))
                            endLine();
                        line += c;
                    }
                } else {
                    line = join(glue, piece);
                }
                glue.clear();
            }
        }
        endLine();
    }
    return wrapped.RemoveLast();
}

void ShowNote(TemplateWindow& window, int noteId, const std::string& text)
{
    const DialogTemplate& tmpl = window.Template();
    const ControlTemplate* note = FindControl(tmpl, noteId);
    wxWindow* label = window.Item(noteId);
    if (!note || !label)
        return;
    // Every line already fits, so the layer's wrapping at blanks keeps them.
    int lines = window.SetItemTextWrapped(noteId, WrapToLabel(wxString::FromUTF8(text), *label).utf8_string());
    label->Show(lines > 0);
    int room = -GapAbove(tmpl, *note);
    if (lines > 0) {
        // The lines' own height (the label's size request would only give
        // back its present size), with a pixel to spare for the rounding of
        // dialog units to pixels.
        wxClientDC dc(label);
        dc.SetFont(label->GetFont());
        wxCoord height = 0;
        dc.GetMultiLineTextExtent(label->GetLabel(), nullptr, &height);
        room = window.Units().UnitsY(height + 1);
    }
    window.SetClientUnits(tmpl.cx, tmpl.cy - note->cy + room);
}

} // namespace

void Offer(TemplateWindow& window, int listId, int noteId, const std::vector<ComPortProbeResult>& probes)
{
    if (auto* list = window.ItemAs<wxChoice>(listId))
        Fill(*list, probes);
    ShowNote(window, noteId, ComPortProbe::Note(probes));
}

void Offer(TemplateWindow& window, int listId, int noteId) { Offer(window, listId, noteId, ComPortProbe::ProbeAll()); }

int Chosen(TemplateWindow& window, int listId)
{
    auto* list = window.ItemAs<wxChoice>(listId);
    int selection = list ? list->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND) {
        Prompt::Message("You must select a COM port", Prompt::Buttons::Ok, Prompt::Icon::Error);
        return 0;
    }
    return static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(unsigned(selection))));
}

} // namespace ComPortChoice
