#include "CommandFlows.h"

#include "FlowUi.h"

void CommandFlows::ResetPanelEnergy(int panel)
{
    if (!ui_.AskYesNo("Are you sure you want to reset all kWH metering for this panel?", FlowUi::Icon::None, true))
        return;
    bool reset;
    {
        FlowUi::Wait wait(ui_);
        reset = commands_.ResetPanelEnergy(panel);
    }
    if (!reset)
        ui_.Message("Failed to reset metering on this panel", FlowUi::Icon::None);
}

void CommandFlows::ClearAlarms(int panel)
{
    bool cleared;
    {
        FlowUi::Wait wait(ui_);
        cleared = commands_.ClearAlarms(panel);
    }
    if (!cleared)
        ui_.Message("Failed to clear alarms on this panel", FlowUi::Icon::Error);
}

void CommandFlows::SetClock(int64_t seconds)
{
    bool set;
    {
        FlowUi::Wait wait(ui_);
        set = commands_.SetClock(seconds);
    }
    if (!set)
        ui_.Message("Failed to set the unit clock", FlowUi::Icon::Error);
}

bool CommandFlows::SetAutoZero(bool wanted)
{
    bool set;
    {
        FlowUi::Wait wait(ui_);
        set = commands_.SetAutoZero(wanted);
    }
    if (!set)
        ui_.Message("Could not update AutoZero control", FlowUi::Icon::Error);
    return set;
}
