/*
 * Runs the program's start-up through the UI interface and the serial link. It loops on the
 * connect dialog until a port opens, then identifies the unit and reads its port settings and
 * configuration. Each failure either brings the dialog back, asks whether to retry, or ends the
 * start-up with the port closed. kShown is the only result that can leave the link open.
 */
#include "ConfigStartup.h"

#include "FormatStr.h"
#include "GzpLink.h"
#include "KtpzAttach.h"
#include "PortSettings.h"
#include "TpzConfigUi.h"
#include "TpzUnitConfig.h"
#include "WithReason.h"

namespace tpz_config {

const char kAskExit[] = "Are you sure you want to exit?";

namespace {

constexpr int kBaudRate = 115200;

// The fields show the record and Install writes it: a blank one is told as
// such, so it is not taken for the unit's.
tpz_common::KtpzAttach::Options ConfigAttachOptions()
{
    tpz_common::KtpzAttach::Options options;
    options.blankRecordNote = "The fields show empty values; they are not the unit's configuration.";
    return options;
}

} // namespace

ConfigStartup::ConfigStartup(GzpLink& link, program_common::TargetInfo& info, TpzConfigUi& ui, bool demoMode)
    : link_(link), info_(info), ui_(ui), demoMode_(demoMode)
{
}

ConfigStartup::Result ConfigStartup::Run()
{
    if (demoMode_) {
        ui_.ShowDemo();
        // Demo mode is marked as connected in the target info even though no port is opened.
        info_.connected = true;
        return Result::kShown;
    }

    tpz_common::KtpzAttach attach(link_, info_, ui_, ConfigAttachOptions());
    for (;;) {
        const int port = ui_.ChooseConnection();
        // A port of 0 means the dialog was cancelled. Declining the exit question shows the dialog
        // again.
        if (port == 0) {
            if (ui_.AskYesNo(kAskExit, FlowUi::Icon::None, false))
                return Result::kEnd;
            continue;
        }
        ui_.Redraw();

        if (!link_.Open(port, kBaudRate)) {
            // A retry returns to the connect dialog for a new choice. Declining closes the link
            // and ends the program.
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
        // Starts as kCancelled, so a failed ping or port-settings read is handled like a cancelled
        // configuration read: the port is closed and the dialog comes back.
        tpz_common::KtpzAttach::ConfigRead read = tpz_common::KtpzAttach::ConfigRead::kCancelled;
        if (attach.Ping() && attach.ReadPortSettings(ports))
            read = attach.ReadConfiguration(config);
        if (read == tpz_common::KtpzAttach::ConfigRead::kCancelled) {
            link_.Close();
            continue;
        }
        // fromUnit is true only for kRead. Any other outcome that was not cancelled still shows
        // the fields, marked as not read from the unit.
        ui_.ShowUnit(ports, config, read == tpz_common::KtpzAttach::ConfigRead::kRead);
        attach.ShowFirmwareStatus();
        return Result::kShown;
    }
}

} // namespace tpz_config
