/*
 * Binds integer values to the items of a wxChoice through each item's client data. Dialogs add,
 * find and select items by value, and value -1 stands for no item. SelectData and SetReadOnly keep
 * an optional read-only text control, the shadow, showing the selected text. In protected mode the
 * shadow replaces the hidden, disabled box. Every method tolerates a box that is not yet attached.
 */
#include "EnumBox.h"

#include "UnitText.h"

#include <cstdint>
#include <wx/choice.h>
#include <wx/textctrl.h>

void EnumBox::SetShadow(wxTextCtrl* shadow)
{
    shadow_ = shadow;
    if (shadow_ && box_) {
        // The shadow takes the box's exact rectangle so it can stand in for it when the box is
        // hidden.
        shadow_->SetSize(box_->GetRect());
        shadow_->Refresh();
    }
}

int EnumBox::AddItem(const std::string& text, int value)
{
    if (!box_)
        return -1;
    int index = box_->Append(UnitText::ToWx(text));
    // The value is stored in the pointer-sized client data slot through intptr_t, so no memory is
    // allocated per item.
    if (index >= 0)
        box_->SetClientData(unsigned(index), reinterpret_cast<void*>(static_cast<intptr_t>(value)));
    return index;
}

int EnumBox::GetItemValue(int index) const
{
    // Covers wxNOT_FOUND (-1), which is why GetSelectedData gives -1 when nothing is selected.
    if (!box_ || index < 0 || unsigned(index) >= box_->GetCount())
        return -1;
    return static_cast<int>(reinterpret_cast<intptr_t>(box_->GetClientData(unsigned(index))));
}

int EnumBox::FindData(int value) const
{
    if (!box_)
        return -1;
    // Linear scan from index 0, so with duplicate values the topmost item wins.
    for (unsigned i = 0; i < box_->GetCount(); ++i)
        if (GetItemValue(int(i)) == value)
            return int(i);
    return -1;
}

int EnumBox::GetSelectedData() const { return box_ ? GetItemValue(box_->GetSelection()) : -1; }

std::string EnumBox::SelectedText() const
{
    if (!box_ || box_->GetSelection() == wxNOT_FOUND)
        return std::string();
    return UnitText::FromWxLossy(box_->GetStringSelection());
}

int EnumBox::SelectData(int value)
{
    if (!box_)
        return -1;
    int index = FindData(value);
    // An index of -1 equals wxNOT_FOUND and clears the selection. The shadow then shows empty
    // text.
    box_->SetSelection(index);
    if (shadow_)
        shadow_->ChangeValue(UnitText::ToWx(SelectedText()));
    return index;
}

void EnumBox::SetReadOnly(bool protect)
{
    if (!box_)
        return;
    if (protect) {
        box_->Disable();
        if (shadow_) {
            box_->Hide();
            shadow_->ChangeValue(UnitText::ToWx(SelectedText()));
            shadow_->Enable();
            shadow_->Show();
        }
        return;
    }
    if (shadow_) {
        shadow_->Hide();
        shadow_->Disable();
        box_->Show();
    }
    box_->Enable();
}
