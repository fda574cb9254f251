#pragma once

#include "ConnectScript.h"
#include "GuiTestEnvironment.h"
#include "NoComPorts.h"
#include "PromptScript.h"

#include <functional>
#include <memory>
#include <optional>

// Base of a program window's tests: skipped without a display; while a
// test runs, the host's own COM ports are hidden and a scripted user
// answers every prompt. A simulated unit started with StartUnit is found
// on the connect script's COM port.
//
// TearDown ends the window first (the derived fixture's CloseWindow), so
// none of its workers outlives the script or talks to a unit that has
// gone; then the script, the unit and the hidden ports.
class ProgramWindowFixture : public GuiFixture {
protected:
    explicit ProgramWindowFixture(ConnectScript connect);

    void SetUp() override;
    void TearDown() override;
    virtual void CloseWindow() = 0;

    // Opens the simulated unit's pseudo-terminal and points the COM port at
    // it; TearDown stops it again.
    template <class Unit>
    void StartUnit(Unit& unit)
    {
        ASSERT_TRUE(unit.Start());
        unit.ExportAs(connect_.ComPort());
        stopUnit_ = [&unit] { unit.Stop(); };
    }

    void PickComPort(TemplateDialog& connect) const { connect_.Pick(connect); }
    void ExpectConnect() { connect_.ExpectConnect(*prompts); }
    void ExpectCancelConnect() { connect_.ExpectCancel(*prompts); }

    std::unique_ptr<PromptScript> prompts;

private:
    ConnectScript connect_;
    std::optional<NoComPorts> noPorts_;
    std::function<void()> stopUnit_;
};
