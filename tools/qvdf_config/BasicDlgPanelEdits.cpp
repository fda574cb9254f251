// Adding and deleting breakers and subfeeds with their questions.
#include "BasicDlg.h"

#include "AddSubfeedDlg.h"
#include "PanelEdits.h"
#include "Prompt.h"

namespace qvdf_config {

int BasicDlg::AddBreaker(int panel, unsigned slotNumber, int poles, int positionIndex)
{
    // An open edit is applied before the add, while its record still sits at the index it was
    // opened on. Afterwards selection_ is told of the new index, so remembered selections are
    // updated for the inserted record.
    ApplyOpenEdit();
    const AddResult added = qvdf_config::AddBreaker(config_, panel, slotNumber, poles, positionIndex);
    if (!added.Added()) {
        Prompt::Message(added.message, Prompt::Buttons::Ok, Prompt::Icon::Error);
        return -1;
    }
    selection_.Inserted(panel, kSelectBreaker, added.index);
    return added.index;
}

bool BasicDlg::DeleteRecord(int panel, int kind, int index)
{
    const PanelBlock& block = config_.Panels[size_t(panel & 1)];
    const bool breaker = kind == kSelectBreaker;
    // An index outside the records in use is refused silently, with no question.
    if (index < 0 || index >= (breaker ? block.BreakersInUse() : block.SubfeedsInUse()))
        return false;
    const std::string& name = breaker ? block.Breakers[size_t(index)].Name : block.Subfeeds[size_t(index)].Name;
    if (Prompt::Message(std::string("Are you sure you want to delete this ") + (breaker ? "Breaker" : "Subfeed")
                            + "?\n\n\t" + name,
                        Prompt::Buttons::YesNo)
        != Prompt::Answer::Yes)
        return false;
    // Once the user agrees, an open edit is cancelled, not applied, before the record goes.
    CancelOpenEdit();
    if (!(breaker ? qvdf_config::DeleteBreaker(config_, panel, index)
                  : qvdf_config::DeleteSubfeed(config_, panel, index)))
        return false;
    selection_.Deleted(panel, kind, index);
    return true;
}

int BasicDlg::AddSubfeedAt(int panel, int placement, int d)
{
    const SubfeedOffer offer = OfferSubfeeds(config_, panel);
    // A zero mask means there is nothing to offer, and the dialog is not shown. The open edit is
    // applied only after the user has chosen.
    if (offer.mask == 0)
        return -1;
    AddSubfeedDlg choose(this, offer.mask);
    if (Prompt::RunModal(choose) != wxID_OK)
        return -1;
    ApplyOpenEdit();
    const AddResult added = qvdf_config::AddSubfeed(config_, panel, placement, d, choose.GetSubfeed(),
                                                    choose.GetSize());
    if (!added.Added()) {
        // The dialog offers only what fits; a refusal here says why.
        if (!added.message.empty())
            Prompt::Message(added.message, Prompt::Buttons::Ok, Prompt::Icon::Error);
        return -1;
    }
    selection_.Inserted(panel, kSelectSubfeed, added.index);
    return added.index;
}

} // namespace qvdf_config
