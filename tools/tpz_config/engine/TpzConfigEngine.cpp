/*
 * Each request goes to a flow object built for that one call (ConfigStartup or UnitOperations)
 * over the single GzpLink the engine keeps, so every flow shares that link; Disconnect closes it
 * only while it is open.
 */
#include "TpzConfigEngine.h"

#include "UnitOperations.h"

namespace tpz_config {

TpzConfigEngine::TpzConfigEngine(program_common::TargetInfo& info, bool demoMode) : info_(info), demoMode_(demoMode) {}

ConfigStartup::Result TpzConfigEngine::Start(TpzConfigUi& ui)
{
    return ConfigStartup(link_, info_, ui, demoMode_).Run();
}

bool TpzConfigEngine::Install(const TpzUnitConfig& config, bool fromUnit, FlowUi& ui)
{
    return UnitOperations(link_, ui, demoMode_).Install(config, fromUnit);
}

void TpzConfigEngine::SetClock(FlowUi& ui) { UnitOperations(link_, ui, demoMode_).SetClock(); }

void TpzConfigEngine::Disconnect()
{
    if (link_.IsOpen())
        link_.Close();
}

} // namespace tpz_config
