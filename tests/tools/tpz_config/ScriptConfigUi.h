#pragma once

#include "LoggedScriptFlowUi.h"
#include "PortSettings.h"
#include "TpzConfigUi.h"
#include "TpzUnitConfig.h"

#include <deque>
#include <string>

// TpzConfig's start-up seam answered from a script: the connect dialog
// with the ports of the script (0: closed). Everything the user sees goes
// into one log, in order: "connect", "? " a question, "! " a message, "unit"
// or "blank unit" and "demo" for what the window is given to show.
class ScriptConfigUi : public LoggedScriptFlowUi, public tpz_config::TpzConfigUi {
public:
    int ChooseConnection() override
    {
        log.push_back("connect");
        if (ports.empty()) {
            // Out of script: leave at the exit question.
            answers.push_front(true);
            return 0;
        }
        const int port = ports.front();
        ports.pop_front();
        return port;
    }
    void Redraw() override { ++redraws; }
    void ShowDemo() override { log.push_back("demo"); }
    void ShowUnit(const PortSettings& shownPorts, const TpzUnitConfig& config, bool fromUnit) override
    {
        log.push_back(fromUnit ? "unit" : "blank unit");
        address = shownPorts.address;
        unitName = config.UnitName;
    }

    std::deque<int> ports;
    int redraws = 0;
    int address = -1;
    std::string unitName;
};
