#include "RadioGroup.h"

#include "DialogTemplate.h"
#include "TemplateWindow.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <utility>
#include <wx/radiobut.h>

RadioGroup::RadioGroup(TemplateWindow& window, std::vector<int> ids) : window_(window), ids_(std::move(ids))
{
    wxRadioButton* first = ids_.empty() ? nullptr : Button(ids_.front());
    if (!first)
        return;
    // Made as a group of its own, then moved into the buttons' group: a
    // button made now would join the group of whichever radio button the
    // window made last. Joining leaves the group's choice as it was.
    blank_ = new wxRadioButton(first->GetParent(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
    blank_->Hide();
    gtk_radio_button_join_group(GTK_RADIO_BUTTON(blank_->GetHandle()), GTK_RADIO_BUTTON(first->GetHandle()));
}

wxRadioButton* RadioGroup::Button(int id) const { return window_.ItemAs<wxRadioButton>(id); }

void RadioGroup::Select(int id)
{
    wxRadioButton* button = std::find(ids_.begin(), ids_.end(), id) != ids_.end() ? Button(id) : nullptr;
    if (button)
        button->SetValue(true);
    else
        Clear();
}

void RadioGroup::Clear()
{
    if (blank_)
        blank_->SetValue(true);
}

int RadioGroup::Selected() const
{
    for (int id : ids_)
        if (wxRadioButton* button = Button(id); button && button->GetValue())
            return id;
    return kIdStatic;
}

void RadioGroup::Enable(bool enable)
{
    for (int id : ids_)
        window_.EnableItem(id, enable);
}
