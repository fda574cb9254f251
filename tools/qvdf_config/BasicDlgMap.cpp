// The panel map's context-menu commands on its selected slot.
#include "BasicDlg.h"

#include "FormatStr.h"
#include "Prompt.h"

namespace qvdf_config {

namespace {

// Each refusal is an error box with only an OK button.
void Error(const std::string& text) { Prompt::Message(text, Prompt::Buttons::Ok, Prompt::Icon::Error); }

} // namespace

// poles must be 1 to 3, since it picks the operation name from kOps. The selected slot must be an
// empty breaker position; its Row is the position index and map_.SlotNumber turns it into the slot
// number. On success the map is rebuilt before selecting, so the new record already has a slot.
// The map is redrawn on refusals too.
void BasicDlg::AddBreakerAtSelection(int poles)
{
    static const char* const kOps[] = {"OnAddBreakerOne()", "OnAddBreakerTwo()", "OnAddBreakerThree()"};
    const char* op = kOps[poles - 1];
    const int slot = map_.SelectedSlot();
    if (slot < 0 || map_.Model().SlotAt(slot).Type != Slot::kBreakerPosition) {
        Error(FormatStr("%s: No slot referenced", op));
    } else if (map_.Model().SlotAt(slot).Ref >= 0) {
        Error(FormatStr("%s: Breaker already referenced", op));
    } else {
        const int d = map_.Model().SlotAt(slot).Row;
        const int index = AddBreaker(panel_, unsigned(map_.SlotNumber(d)), poles, d);
        if (index >= 0) {
            map_.Rebuild();
            map_.SelectRecord(kSelectBreaker, index);
            SelectBreaker(kSelectBreaker, index);
        }
    }
    RefreshMap();
}

// Every slot except the main feed is accepted. A breaker position puts the subfeed in the panel at
// its Row; any other empty place makes it auxiliary at the slot's Subfeed number.
void BasicDlg::OnAddBreakerSubfeed()
{
    const int slot = map_.SelectedSlot();
    if (slot < 0 || map_.Model().SlotAt(slot).Type == Slot::kMainFeed) {
        Error("OnAddBreakerSubfeed(): No slot referenced");
        return;
    }
    const Slot& place = map_.Model().SlotAt(slot);
    if (place.Ref >= 0) {
        Error("OnAddBreakerSubfeed(): Breaker already referenced");
        return;
    }
    const bool inPanel = place.Type == Slot::kBreakerPosition;
    const int index = AddSubfeedAt(panel_, inPanel ? SubfeedConfig::kInPanel : SubfeedConfig::kAuxiliary,
                                   inPanel ? place.Row : place.Subfeed);
    if (index < 0)
        return;
    map_.Rebuild();
    map_.SelectRecord(kSelectSubfeed, index);
    SelectBreaker(kSelectSubfeed, index);
    RefreshMap();
}

// The kind comes from the map's selected record; after a deletion the selection becomes none,
// because the index it held no longer names the same record.
void BasicDlg::OnDeleteBreaker()
{
    const int slot = map_.SelectedSlot();
    int kind = 0, index = -1;
    map_.SelectedRecord(kind, index);
    if (slot < 0 || kind == SlotRef::kNone) {
        Error("OnDeleteBreaker(): No breaker referenced");
    } else if (kind != SlotRef::kBreaker && kind != SlotRef::kSubfeed) {
        Error("OnDeleteBreaker(): Invalid breaker type");
    } else if (kind == SlotRef::kBreaker ? DeleteBreaker(panel_, index) : DeleteSubfeed(panel_, index)) {
        map_.Rebuild();
        SelectBreaker(kSelectNone, -1);
    }
    RefreshMap();
}

} // namespace qvdf_config
