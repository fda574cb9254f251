/*
 * Offers the standard CT selection; it does nothing and returns false when the fields already use
 * it or the user does not answer Yes.
 */
#include "StandardCtsFlow.h"

#include "ConfigFields.h"
#include "FlowUi.h"
#include "StandardCts.h"

namespace tpz_config {

bool OfferStandardCts(ConfigFields& fields, TpzUnitConfig& config, FlowUi& ui)
{
    if (UsesStandardCts(fields))
        return false;
    if (!ui.AskYesNo("Do you want to select the standard CTs for this kVA and voltage combination?", FlowUi::Icon::None,
                     false))
        return false;
    SelectStandardCts(fields);
    // This runs after the selection, so config gets the standard ratios that were just put into
    // fields.
    StoreCtRatios(fields, config);
    return true;
}

} // namespace tpz_config
