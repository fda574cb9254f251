#pragma once

#include <set>
#include <string>

class TemplateControls;
class TemplateLayout;
class wxColour;
class wxTopLevelWindow;
class wxWindow;

// A template window's controls by template id, as the programs reach them:
// texts in the units' code page, enabling, protecting, focusing, colours
// and the default button.
//
// An id the template has no control for is a fault in the calling code.
// EnableItem, ProtectItem and GotoItem name it in an error box, as the
// dialogs these windows stand in for do. The other calls write it to
// standard error and do nothing; a debug build stops there too, except for
// colours, wrapped text and scrolling into view, whose false answer for a
// missing control is part of what they offer.
class ItemAccess {
public:
    ItemAccess(wxTopLevelWindow& host, const TemplateControls& controls, TemplateLayout& layout);

    // Null when the template has no such control (no report: asking is allowed).
    wxWindow* Item(int id) const;

    std::string GetText(int id) const;
    bool SetText(int id, const std::string& text);
    int SetTextWrapped(int id, const std::string& text);
    bool SetColours(int id, const wxColour& text, const wxColour& background);

    bool EnableItem(int id, bool enable);
    bool ProtectItem(int id, bool protect);
    bool GotoItem(int id);

    bool GotoControl(int id);
    bool ProtectControl(int id, bool protect);
    bool IsProtected(int id) const;
    bool ScrollIntoView(int id);

    void SetDefaultButton(int id);
    void ClearDefaultButton(int id);

    // Focus to the first control in the tab order that takes input from the
    // keyboard (display fields, labels and hidden or disabled controls do
    // not); false when there is none.
    bool FocusFirstInput();

private:
    // The control of id; without it, null after telling the calling code's
    // fault on standard error.
    wxWindow* Reported(const char* call, int id) const;
    // The same, and a debug build stops there.
    wxWindow* Required(const char* call, int id) const;

    wxTopLevelWindow& host_;
    const TemplateControls& controls_;
    TemplateLayout& layout_;
    std::set<int> protected_;
};
