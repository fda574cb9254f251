#pragma once

#include "ConnectDlg.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "NoComPorts.h"
#include "PromptScript.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorDlg.h"
#include "TpzSamples.h"

#include <memory>
#include <optional>
#include <wx/choice.h>

// TpzMonitor's main window against the simulated KTPZ unit on a
// pseudo-terminal, built without showing it, with a scripted user for every
// prompt. Start() initialises the window and lets its posted start-up run.
class MonitorDlgFixture : public GuiFixture {
protected:
    static constexpr int kComPort = 6;

    void SetUp() override
    {
        GuiFixture::SetUp();
        if (IsSkipped())
            return;
        TargetInfo::Current() = TargetInfo();
        prompts = std::make_unique<PromptScript>(PROMPT_FAILURES);
        noPorts.emplace();
        unit.SetConfig(SampleTpzUnitConfig());
    }

    void TearDown() override
    {
        dialog.reset();
        prompts.reset();
        unit.Stop();
        noPorts.reset();
    }

    void StartUnit()
    {
        ASSERT_TRUE(unit.Start());
        unit.ExportAs(kComPort);
    }

    static void PickComPort(TemplateDialog& connect)
    {
        auto* list = connect.ItemAs<wxChoice>(ConnectDlg::kPortList);
        int index = list->FindString("COM" + std::to_string(kComPort));
        ASSERT_NE(index, wxNOT_FOUND);
        DialogDriver::Choose(connect, ConnectDlg::kPortList, index);
        DialogDriver::Click(connect, kIdOk);
    }

    void ExpectConnect() { prompts->ExpectDialog("Connect to TPZ", PickComPort); }

    // The connect dialog closed, and the exit question answered Yes.
    void ExpectGivingUp()
    {
        prompts->ExpectDialog("Connect to TPZ", [](TemplateDialog& connect) { connect.EndDialog(wxID_CANCEL); });
        prompts->ExpectMessage("Are you sure you want to exit?", Prompt::Answer::Yes);
    }

    // Builds and initialises the window; the start-up message runs the
    // scripted prompts until the unit is attached or the window has ended.
    void Start(bool serviceMode = false)
    {
        dialog = std::make_unique<TpzMonitorDlg>(nullptr, serviceMode);
        dialog->InitDialog();
        GuiTest::RunUntil([this] { return dialog->Attached() || dialog->Ended(); });
    }

    void Attach(bool serviceMode = false)
    {
        ExpectConnect();
        Start(serviceMode);
        ASSERT_TRUE(dialog->Attached());
    }

    // Runs the event loop until the worker's messages have shown what done() wants.
    bool Until(const std::function<bool()>& done) { return GuiTest::RunUntil(done, 5000); }

    std::string Text(int id) { return DialogDriver::Text(*dialog, id); }

    SimKtpz unit;
    std::optional<NoComPorts> noPorts;
    std::unique_ptr<PromptScript> prompts;
    std::unique_ptr<TpzMonitorDlg> dialog;
};
