#pragma once

#include "BasicDlg.h"
#include "BasicDlgIds.h"
#include "DialogDriver.h"
#include "ProgramWindowFixture.h"
#include "QvdfConfigForms.h"
#include "TargetInfo.h"

#include <memory>

// A main dialog built without showing it and without its start-up chain,
// with a scripted user for every prompt; every prompt a test announced must
// have come.
class BasicDlgFixture : public ProgramWindowFixture {
protected:
    static constexpr int kComPort = 29;

    BasicDlgFixture() : ProgramWindowFixture(ConnectScript("Connect...", qvdf_config::kConnectIds.portList, kComPort))
    {
    }

    void SetUp() override
    {
        ProgramWindowFixture::SetUp();
        if (IsSkipped())
            return;
        program_common::TargetInfo::Reset();
    }

    void TearDown() override
    {
        CloseWindow();
        if (prompts)
            prompts->VerifyDone();
        ProgramWindowFixture::TearDown();
    }

    void CloseWindow() override { dialog.reset(); }

    static qvdf_config::FlowTiming Quick()
    {
        qvdf_config::FlowTiming t;
        t.retryPauseMs = 5;
        t.transferRetries = 3;
        t.restartPollPauseMs = 20;
        // A unit that never comes back costs a reply time-out per poll; the
        // count itself is the flow's, tested there.
        t.restartPolls = 8;
        return t;
    }

    void Build(int templateId = qvdf_config::BasicDlgIds::kLargeTemplate)
    {
        dialog = std::make_unique<qvdf_config::BasicDlg>(nullptr, templateId, Quick());
        dialog->InitDialog();
        dialog->KillTimer(qvdf_config::BasicDlg::kTimerStartupScroll);
    }

    // Panel A and B of 42 positions; panel A holds a breaker at position
    // index 0 (slot 1) on CT 5 and a subfeed at auxiliary place 0.
    static QvdfConfig Sample()
    {
        QvdfConfig c;
        c.SetDefaults();
        c.Unit.UnitName = "SAMPLE UNIT";
        PanelBlock& a = c.Panels[0];
        a.Panel.PanelName = "PANEL A";
        a.Panel.BreakerCnt = 1;
        BreakerConfig& b = a.Breakers[0];
        b.Name = "FIRST";
        b.Position = 1;
        b.Poles = 1;
        b.Rating = 20;
        b.OverCurrentAlarm = 80;
        b.OverCurrentWarning = 75;
        b.Hysteresis = 5;
        b.Ct = {5, 127, 127};
        c.Cts[5].VoltageIndex = 0;
        a.Panel.SubfeedCnt = 1;
        SubfeedConfig& s = a.Subfeeds[0];
        s.Name = "AUX FEED";
        s.Placement = SubfeedConfig::kAuxiliary;
        s.Position = 1;
        s.Poles = 3;
        s.Rating = 100;
        s.OverCurrentAlarm = 80;
        s.OverCurrentWarning = 70;
        for (int j = 0; j < 5; ++j) {
            s.Ct[j] = uint16_t(47 + j);
            c.Cts[47 + j].VoltageIndex = uint16_t(j < 3 ? j : 7);
        }
        s.Ct[5] = 127;
        c.Panels[1].Panel.PanelName = "PANEL B";
        return c;
    }

    void BuildWith(const QvdfConfig& config, int templateId = qvdf_config::BasicDlgIds::kLargeTemplate)
    {
        Build(templateId);
        dialog->Adopt(config, true);
    }

    bool Click(int id) { return DialogDriver::Click(*dialog, id); }
    bool Type(int id, const std::string& text) { return DialogDriver::Type(*dialog, id, text); }
    std::string Text(int id) { return DialogDriver::Text(*dialog, id); }
    bool Enabled(int id) { return DialogDriver::IsEnabled(*dialog, id); }

    std::unique_ptr<qvdf_config::BasicDlg> dialog;
};
