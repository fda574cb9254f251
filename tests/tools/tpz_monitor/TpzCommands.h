/*
 * Supplies the types, constants and data that CommandsAcrossMovesFixture needs to run TpzMonitor's
 * commands on a simulated KTPZ and its sibling. Load gives both units the shown record, with the
 * sibling's name and serial number changed, and sets the engine's record and shown unit. Commands
 * lists three confirmed commands, each with its request, question, failure message, the failure a
 * lost link counts as, how the flows start it and how the unit counts it. SendWithAPass and
 * CarriedWithAPass send and count the energy reset alone, under Brief's timeouts.
 */
#pragma once

#include "CommandFlows.h"
#include "CommandsAcrossMovesFixture.h"
#include "IdleSink.h"
#include "ScriptMonitorUi.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorEngine.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"
#include "UnitCommands.h"

#include <memory>
#include <string>
#include <vector>

// TpzMonitor's engine and commands on the rig of CommandsAcrossMovesFixture.h:
// the KTPZ shown, known by its record, and its sibling of the same firmware
// and schema with another unit name and serial number.
struct TpzCommands {
    using Engine = tpz_monitor::TpzMonitorEngine;
    using Flows = tpz_monitor::CommandFlows;
    using Ui = ScriptMonitorUi;
    using Unit = SimKtpz;
    using QuietSink = IdleSink;
    // Each connect the script makes is made on this port.
    static constexpr int kPort = 27;
    static constexpr int kUnitRecord = TpzUser::kReadUnitConfig;

    static tpz_monitor::ShownConfig UnitRecord()
    {
        tpz_monitor::ShownConfig shown;
        shown.record.UnitName = "PDU B1";
        shown.record.SerialNo = "KT-0001";
        shown.read = true;
        return shown;
    }
    static tpz_monitor::TpzPoller::Options EngineOptions(const monitor_common::WorkerLine::Options& line)
    {
        return PollerLinkRig::OnTheLine<tpz_monitor::TpzPoller::Options>(line);
    }
    void Load(Engine& engine)
    {
        // Built from the same record, so only the unit name and serial number tell the sibling
        // from the unit shown.
        TpzUnitConfig other = UnitRecord().record;
        other.UnitName = "PDU B2";
        other.SerialNo = "KT-0002";
        unit.SetConfig(UnitRecord().record);
        sibling.SetConfig(other);
        // The engine is given the same record the unit holds.
        engine.Config() = UnitRecord();
        engine.Core().ShownUnit() = {5, "KTPZ V05.001 B35", 0};
    }
    static std::unique_ptr<Ui> NewUi(Engine&) { return std::make_unique<Ui>(kPort); }
    static std::vector<std::string> Boxes(const Ui& ui) { return ui.log; }
    // How long a lost reply is waited for changes nothing of what follows it.
    static tpz_monitor::CommandTimeouts Brief()
    {
        tpz_monitor::CommandTimeouts t;
        // All three waits are cut to 300 ms, so a case whose reply is lost ends quickly.
        t.resetEnergyMs = 300;
        t.clearLogMs = 300;
        t.resetAlarmsMs = 300;
        return t;
    }
    static std::vector<MovedCommand<TpzCommands>> Commands()
    {
        using namespace tpz_monitor;
        // ClearLog's lost link counts as Interrupted, while both resets count as Unconfirmed.
        return {
            {"ClearLog",
             TpzUser::kClearEventLog,
             {true},
             kAskClearEventLog,
             kMsgClearEventLogFailed,
             LinkFailure::Interrupted,
             [](Flows& f) { f.ClearEventLog(); },
             [](const Unit& u) { return u.EventLogClearCount(); }},
            {"ResetKwh",
             TpzUser::kResetEnergy,
             {true},
             kAskResetEnergy,
             kMsgResetEnergyFailed,
             LinkFailure::Unconfirmed,
             [](Flows& f) { f.ResetEnergy(); },
             [](const Unit& u) { return u.EnergyResetCount(); }},
            {"ResetAlarms",
             TpzUser::kClearAlarms,
             {true},
             kAskResetAlarms,
             kMsgResetAlarmsFailed,
             LinkFailure::Unconfirmed,
             [](Flows& f) { f.ResetAlarms(); },
             [](const Unit& u) { return u.AlarmClearCount(); }},
        };
    }
    static bool SendWithAPass(GzpLink& link, const CommandPass& pass, LinkFailure* why)
    {
        // Uses Brief's timeouts and sends the energy reset, so CarriedWithAPass reads the energy
        // count.
        return tpz_monitor::ResetUnitEnergy(link, pass, Brief(), why);
    }
    static int CarriedWithAPass(const Unit& unit) { return unit.EnergyResetCount(); }

    SimKtpz unit;
    SimKtpz sibling;
};
