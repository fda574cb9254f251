#include "ConfigStartup.h"

#include "FormatStr.h"
#include "GzpLink.h"
#include "KtpzAttach.h"
#include "PortSettings.h"
#include "TpzConfigUi.h"
#include "TpzUnitConfig.h"
#include "WithReason.h"

const char kAskExit[] = "Are you sure you want to exit?";

namespace {

constexpr int kBaudRate = 115200;

// The fields show the record and Install writes it: a blank one is told as
// such, so it is not taken for the unit's.
KtpzAttach::Options ConfigAttachOptions()
{
    KtpzAttach::Options options;
    options.blankRecordNote = "The fields show empty values; they are not the unit's configuration.";
    return options;
}

} // namespace

ConfigStartup::ConfigStartup(GzpLink& link, TargetInfo& info, TpzConfigUi& ui, bool demoMode)
    : link_(link), info_(info), ui_(ui), demoMode_(demoMode)
{
}

ConfigStartup::Result ConfigStartup::Run()
{
    if (demoMode_) {
        ui_.ShowDemo();
        info_.connected = true;
        return Result::kShown;
    }

    KtpzAttach attach(link_, info_, ui_, ConfigAttachOptions());
    for (;;) {
        const int port = ui_.ChooseConnection();
        if (port == 0) {
            if (ui_.AskYesNo(kAskExit, FlowUi::Icon::None, false))
                return Result::kEnd;
            continue;
        }
        ui_.Redraw();

        if (!link_.Open(port, kBaudRate)) {
            if (ui_.AskRetry(WithReason(FormatStr("Could not open COM%d\n", port), link_.LastOpenReason())))
                continue;
            link_.Close();
            return Result::kEnd;
        }
        if (!attach.Identify()) {
            link_.Close();
            return Result::kNoUnit;
        }

        PortSettings ports;
        TpzUnitConfig config;
        KtpzAttach::ConfigRead read = KtpzAttach::ConfigRead::kCancelled;
        if (attach.Ping() && attach.ReadPortSettings(ports))
            read = attach.ReadConfiguration(config);
        if (read == KtpzAttach::ConfigRead::kCancelled) {
            link_.Close();
            continue;
        }
        ui_.ShowUnit(ports, config, read == KtpzAttach::ConfigRead::kRead);
        attach.ShowFirmwareStatus();
        return Result::kShown;
    }
}
