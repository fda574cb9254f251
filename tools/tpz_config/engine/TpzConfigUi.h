#pragma once

#include "FlowUi.h"

struct PortSettings;
struct TpzUnitConfig;

namespace tpz_config {

// What TpzConfig's start-up needs of its windows beyond the flows' seam.
class TpzConfigUi : public virtual FlowUi {
public:
    // Runs the connect dialog; the chosen COM port number, or 0 when the
    // user closed it. The port is not opened there.
    virtual int ChooseConnection() = 0;
    // Redraws the main window at once, so nothing of the closed dialog stays.
    virtual void Redraw() = 0;
    // Fills the window with the built-in demonstration values, in view mode.
    virtual void ShowDemo() = 0;
    // Shows what was read from the unit, in view mode; fromUnit is false
    // when the record is blank because the unit did not hand it out.
    virtual void ShowUnit(const PortSettings& ports, const TpzUnitConfig& config, bool fromUnit) = 0;
};

} // namespace tpz_config
