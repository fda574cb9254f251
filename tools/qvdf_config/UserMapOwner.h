#pragma once

namespace qvdf_config {

// What the panel map asks of the dialog that owns it. The map keeps the
// selection and hover; the dialog edits the records and shows messages.
class UserMapOwner {
public:
    virtual ~UserMapOwner() = default;

    // A click chose a slot of the current panel and view: its occupant's
    // kind (SlotRef::Kind) and record index, or (0, -1) for a free slot.
    // Not called again while the same slot stays selected.
    virtual void SelectBreaker(int kind, int index) = 0;
    // A double click on an occupied slot, after it was selected: begin
    // editing the selected record.
    virtual void EditSelected() = 0;

    // The context menu's commands, all acting on the map's selected slot of
    // the current panel and view (UserMap::SelectedSlot).
    virtual void OnAddBreakerOne() = 0;
    virtual void OnAddBreakerTwo() = 0;
    virtual void OnAddBreakerThree() = 0;
    virtual void OnAddBreakerSubfeed() = 0;
    virtual void OnDeleteBreaker() = 0;

    // True while a property edit is open: the map then leaves the keyboard
    // focus where it is when it refreshes.
    virtual bool EditOpen() const = 0;
};

} // namespace qvdf_config
