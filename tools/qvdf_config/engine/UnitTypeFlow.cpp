/*
 * Shows the user what DetectUnitType found and returns its type.
 */
#include "UnitTypeFlow.h"

#include "FlowUi.h"
#include "PropertyRules.h"

namespace qvdf_config {

int AnnounceUnitType(QvdfConfig& config, FlowUi& ui)
{
    const UnitTypeDetection found = DetectUnitType(config);
    // Only kNone and kInformation map to their own icons; any other value shows as an error.
    FlowUi::Icon icon = FlowUi::Icon::Error;
    if (found.icon == UnitTypeDetection::kNone)
        icon = FlowUi::Icon::None;
    else if (found.icon == UnitTypeDetection::kInformation)
        icon = FlowUi::Icon::Information;
    ui.Message(found.message, icon);
    return found.type;
}

} // namespace qvdf_config
