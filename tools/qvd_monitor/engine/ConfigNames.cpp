#include "ConfigNames.h"

#include "QvdfConfig.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

void Clean(std::string& name)
{
    std::replace(name.begin(), name.end(), '.', ' ');
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
}

} // namespace

void CleanConfigNames(QvdfConfig& config)
{
    Clean(config.Unit.UnitName);
    for (PanelBlock& block : config.Panels) {
        Clean(block.Panel.PanelName);
        for (int i = 0; i < block.BreakersInUse(); ++i)
            Clean(block.Breakers[size_t(i)].Name);
        for (int j = 0; j < block.SubfeedsInUse(); ++j)
            Clean(block.Subfeeds[size_t(j)].Name);
    }
}
