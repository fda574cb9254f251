#include "MonitorStartup.h"

#include "GzpLink.h"
#include "KtpzAttach.h"
#include "PortSettings.h"
#include "ShownConfig.h"
#include "TpzMonitorUi.h"
#include "UnitAttach.h"
#include "UnitCommands.h"

namespace tpz_monitor {

MonitorStartup::MonitorStartup(GzpLink& link, tpz_common::TargetInfo& info, TpzMonitorUi& ui)
    : link_(link), info_(info), ui_(ui)
{
}

MonitorStartup::Result MonitorStartup::Run()
{
    // The monitor uses only the record's alarm names: a blank record goes
    // without a word, its boxes keep their own captions.
    tpz_common::KtpzAttach attach(link_, info_, ui_);
    for (;;) {
        if (!ui_.ChooseConnection()) {
            if (ui_.AskYesNo(kAskExit, FlowUi::Icon::None, false))
                return Result::kLeave;
            continue;
        }
        ui_.Redraw();
        if (attach.Identify())
            break;
        link_.Close();
    }

    PortSettings ports;
    if (!attach.Ping() || !attach.ReadPortSettings(ports))
        return Result::kLeave;

    ShownConfig config;
    const tpz_common::KtpzAttach::ConfigRead read = attach.ReadConfiguration(config.record);
    if (read == tpz_common::KtpzAttach::ConfigRead::kCancelled)
        return Result::kLeave;
    config.read = read == tpz_common::KtpzAttach::ConfigRead::kRead;
    ui_.KeepConfiguration(config);

    {
        FlowUi::Wait wait(ui_);
        std::array<std::string, 5> captions;
        if (ReadCustomerAlarmCaptions(link_, config.record, captions)) {
            config.read = true;
            ui_.KeepConfiguration(config);
            ui_.ShowAlarmCaptions(captions);
        }
    }
    attach.ShowFirmwareStatus();
    return Result::kAttached;
}

} // namespace tpz_monitor
