#pragma once

class FlowUi;
struct TpzUnitConfig;

namespace tpz_config {

struct ConfigFields;

// "Select Standard CTs": when the fields' ratios are not the standard ones
// of their kVA and volts, asks, and on Yes the fields take the standard set
// and the record its ratios at once, without Apply. True when they did.
bool OfferStandardCts(ConfigFields& fields, TpzUnitConfig& config, FlowUi& ui);

} // namespace tpz_config
