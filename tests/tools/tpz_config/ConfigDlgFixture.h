#pragma once

#include "ConfigDlg.h"
#include "ConfigIds.h"
#include "DialogDriver.h"
#include "OnDisplay.h"
#include "PasswordDlg.h"
#include "ProgramWindowFixture.h"
#include "TargetInfo.h"
#include "TpzConfigForms.h"

#include <memory>

// A main dialog built without showing it, started (its start-up timer
// delivered) in demo mode unless a test starts it otherwise, with a
// scripted user for every prompt.
class ConfigDlgFixture : public ProgramWindowFixture {
protected:
    static constexpr int kComPort = 5;

    ConfigDlgFixture()
        : ProgramWindowFixture(ConnectScript("Connect to KTPZ", tpz_config::kConnectIds.portList, kComPort))
    {
    }

    void SetUp() override
    {
        ProgramWindowFixture::SetUp();
        if (IsSkipped())
            return;
        program_common::TargetInfo::Reset();
    }

    void CloseWindow() override { dialog.reset(); }

    void Start(bool demo = true)
    {
        tpz_config::ConfigOptions options;
        options.demoMode = demo;
        dialog = std::make_unique<tpz_config::ConfigDlg>(nullptr, options);
        dialog->InitDialog();
        dialog->DispatchTimer(tpz_config::ConfigDlg::kStartupTimer);
    }

    // Shows the dialog and lets its own start-up timer run it in demo mode.
    void ShowDemo()
    {
        dialog = std::make_unique<tpz_config::ConfigDlg>(nullptr, tpz_config::ConfigOptions{true, "QZVK"});
        dialog->CentreOnScreen();
        dialog->Show();
        ASSERT_TRUE(GuiTest::RunUntil([this] { return dialog->Loaded(); })) << "the demo did not load in 20 s";
        ASSERT_TRUE(RunUntilOnDisplay(*dialog)) << "the shown window was not mapped in 10 s";
    }

    // Answers the password dialog by typing text and clicking OK.
    void ExpectPassword(const std::string& text)
    {
        prompts->ExpectDialog("Enter Password", [text](TemplateDialog& password) {
            DialogDriver::Type(password, tpz_config::PasswordDlg::kPasswordEdit, text);
            DialogDriver::Click(password, kIdOk);
        });
    }

    void Unlock()
    {
        ExpectPassword("QZVK");
        ASSERT_TRUE(DialogDriver::Click(*dialog, tpz_config::ConfigIds::kEdit));
        ASSERT_EQ(dialog->EditMode(), 1);
    }

    bool Type(int id, const std::string& text) { return DialogDriver::Type(*dialog, id, text); }
    bool Click(int id) { return DialogDriver::Click(*dialog, id); }
    std::string Text(int id) { return DialogDriver::Text(*dialog, id); }

    std::unique_ptr<tpz_config::ConfigDlg> dialog;
};
