#pragma once

#include <vector>

class TemplateWindow;
class wxRadioButton;

// One group of a template window's radio buttons, shown with one button
// chosen or with none: the state of a group on Windows once the program has
// cleared each of its buttons. GTK keeps one button of a group checked
// whatever SetValue(false) asks, so the group gets a hidden member of its
// own, checked while no choice shows. Choosing through the group sends no
// click (as SetValue does not); the user's clicks reach the handlers bound
// to the buttons' ids as before. Lives no longer than its window.
class RadioGroup {
public:
    // ids: the buttons of one group of the template, the one that starts
    // the group first.
    RadioGroup(TemplateWindow& window, std::vector<int> ids);
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;

    // Shows the button of id chosen and every other not; an id outside the
    // group shows none.
    void Select(int id);
    // Shows no button chosen.
    void Clear();
    // The id of the button shown chosen, or kIdStatic when none is.
    int Selected() const;
    // Enables or disables every button; the choice shown stays.
    void Enable(bool enable);

private:
    wxRadioButton* Button(int id) const;

    TemplateWindow& window_;
    std::vector<int> ids_;
    wxRadioButton* blank_ = nullptr;
};
