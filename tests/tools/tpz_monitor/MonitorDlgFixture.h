#pragma once

#include "DialogDriver.h"
#include "ProgramWindowFixture.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorDlg.h"
#include "TpzMonitorForms.h"
#include "TpzSamples.h"

#include <memory>

// TpzMonitor's main window against the simulated KTPZ unit on a
// pseudo-terminal, built without showing it, with a scripted user for every
// prompt. Start() initialises the window and lets its posted start-up run.
class MonitorDlgFixture : public ProgramWindowFixture {
protected:
    static constexpr int kComPort = 6;

    MonitorDlgFixture()
        : ProgramWindowFixture(ConnectScript("Connect to TPZ", tpz_monitor::kConnectIds.portList, kComPort))
    {
    }

    void SetUp() override
    {
        ProgramWindowFixture::SetUp();
        if (IsSkipped())
            return;
        program_common::TargetInfo::Reset();
        unit.SetConfig(SampleTpzUnitConfig());
    }

    void CloseWindow() override { dialog.reset(); }

    void StartUnit() { ProgramWindowFixture::StartUnit(unit); }

    // The connect dialog closed, and the exit question answered Yes.
    void ExpectGivingUp()
    {
        ExpectCancelConnect();
        prompts->ExpectMessage("Are you sure you want to exit?", Prompt::Answer::Yes);
    }

    // Builds and initialises the window; the start-up message runs the
    // scripted prompts until the unit is attached or the window has ended.
    void Start(bool serviceMode = false, uint16_t epoGuard = tpz_monitor::kDefaultEpoGuard)
    {
        dialog = std::make_unique<tpz_monitor::TpzMonitorDlg>(nullptr, serviceMode, epoGuard);
        dialog->InitDialog();
        GuiTest::RunUntil([this] { return dialog->Attached() || dialog->Ended(); });
    }

    void Attach(bool serviceMode = false, uint16_t epoGuard = tpz_monitor::kDefaultEpoGuard)
    {
        ExpectConnect();
        Start(serviceMode, epoGuard);
        ASSERT_TRUE(dialog->Attached());
    }

    // Runs the event loop until the worker's messages have shown what done() wants.
    bool Until(const std::function<bool()>& done) { return GuiTest::RunUntil(done, 5000); }

    std::string Text(int id) { return DialogDriver::Text(*dialog, id); }

    SimKtpz unit;
    std::unique_ptr<tpz_monitor::TpzMonitorDlg> dialog;
};
