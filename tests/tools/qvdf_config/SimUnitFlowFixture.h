#pragma once

#include "QvdfConfig.h"
#include "ScriptUi.h"
#include "SimQvdfFixture.h"
#include "TargetInfo.h"
#include "UnitFlows.h"

// Short pauses and few record retries keep the tests quick; the try counts
// are the flows' own.
inline qvdf_config::FlowTiming QuickTiming()
{
    qvdf_config::FlowTiming t;
    t.retryPauseMs = 5;
    t.transferRetries = 3;
    t.restartPollPauseMs = 20;
    return t;
}

// A configuration every flow adopts as it is: one breaker on panel A.
inline QvdfConfig SoundConfig()
{
    QvdfConfig c;
    c.SetDefaults();
    c.Unit.UnitName = "SIM UNIT";
    c.Panels[0].Panel.BreakerCnt = 1;
    c.Panels[0].Breakers[0].Name = "B1";
    c.Panels[0].Breakers[0].Position = 1;
    c.Panels[0].Breakers[0].Poles = 1;
    c.Panels[0].Breakers[0].Ct[0] = 5;
    c.Cts[5].VoltageIndex = 0;
    return c;
}

// The flows against the simulated unit on COM29 with the channel opened on
// it, a scripted user, and the program-wide target the flows fill.
class SimUnitFlowTest : public SimQvdfTest {
protected:
    void SetUp() override
    {
        SimQvdfTest::SetUp();
        if (HasFatalFailure())
            return;
        FreshUnit();
    }

    // The unit as it comes (no faults, schema 5 with a QVDF version text,
    // the sound configuration) and nothing known of it yet.
    void FreshUnit()
    {
        sim.ClearFaults();
        sim.SetSchemaVersion(5);
        sim.SetFirmwareVersion("QVDF V05.001 SIM");
        sim.LoadConfig(SoundConfig());
        program_common::TargetInfo::Reset();
    }

    program_common::TargetInfo& target = program_common::TargetInfo::Current();
    ScriptUi ui;
};
