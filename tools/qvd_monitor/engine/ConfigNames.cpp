/*
 * Normalizes the names in a configuration read from the unit, one name at a time.
 */
#include "ConfigNames.h"

#include "QvdfConfig.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace qvd_monitor {

void CleanConfigName(std::string& name)
{
    std::replace(name.begin(), name.end(), '.', ' ');
    // The cast keeps Windows-1252 bytes above 127 from reaching isspace as negative values.
    // "MAIN.PANEL. " ends as "MAIN PANEL": the dots become blanks, and then the trailing blanks
    // go.
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
}

void CleanConfigNames(QvdfConfig& config)
{
    CleanConfigName(config.Unit.UnitName);
    for (PanelBlock& block : config.Panels) {
        CleanConfigName(block.Panel.PanelName);
        // Only breakers and subfeeds in use are cleaned; the slots beyond them are left as read.
        for (int i = 0; i < block.BreakersInUse(); ++i)
            CleanConfigName(block.Breakers[size_t(i)].Name);
        for (int j = 0; j < block.SubfeedsInUse(); ++j)
            CleanConfigName(block.Subfeeds[size_t(j)].Name);
    }
}

} // namespace qvd_monitor
