#pragma once

#include <string>

class wxChoice;
class wxTextCtrl;

// A drop-down list whose items each carry an integer value (a code of the
// unit's configuration such as a protocol or a baud rate), so dialogs select
// and read items by value rather than by position. It can be switched to a
// protected view in which a read-only companion edit (the shadow) shows the
// selected text in the list's place.
//
// The box and the shadow are controls of the owning dialog; EnumBox only
// steers them (attached by the dialog's data exchange) and owns neither.
class EnumBox {
public:
    EnumBox() = default;
    EnumBox(const EnumBox&) = delete;
    EnumBox& operator=(const EnumBox&) = delete;

    void Attach(wxChoice* box) { box_ = box; }
    wxChoice* Box() const { return box_; }

    // Remembers the shadow (null allowed) and moves it onto the box's place.
    void SetShadow(wxTextCtrl* shadow);
    // Adds the item where the box's style puts it; returns its index or -1.
    int AddItem(const std::string& text, int value);
    int GetItemValue(int index) const;
    // Index of the first item with this value, from the top; -1 when none.
    int FindData(int value) const;
    // Value of the selected item; -1 when nothing is selected.
    int GetSelectedData() const;
    // Selects the item with this value, or clears the selection when none
    // has it; the shadow follows. Returns the selected index or -1.
    int SelectData(int value);
    // True: the box is disabled and, with a shadow, hidden behind the
    // shadow that shows the selection. False: the box is back and enabled.
    void SetReadOnly(bool protect);

private:
    std::string SelectedText() const;

    wxChoice* box_ = nullptr;
    wxTextCtrl* shadow_ = nullptr;
};
