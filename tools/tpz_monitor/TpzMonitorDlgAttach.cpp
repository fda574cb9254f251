// The deferred start-up of the main window: the connect dialog and the
// attach steps, ending with the worker's release.
#include "TpzMonitorDlg.h"

#include "BusyCursor.h"
#include "ConnectDlg.h"
#include "MonitorIds.h"
#include "Prompt.h"
#include "ReadingsView.h"
#include "TargetInfo.h"
#include "UnitAttach.h"
#include "UnitCommands.h"

using namespace MonitorIds;

void TpzMonitorDlg::ConnectToUnit()
{
    TargetInfo& target = TargetInfo::Current();
    for (;;) {
        ConnectDlg connect(this, link_);
        if (Prompt::RunModal(connect) != wxID_OK) {
            if (Prompt::Message(kAskExit, Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
                Leave();
                return;
            }
            continue;
        }
        Refresh();
        Update();

        IdentityCheck identity;
        {
            BusyCursor busy;
            identity = CheckIdentity(link_, target);
        }
        if (!identity.IsKtpz()) {
            Prompt::Message(identity.Message(), Prompt::Buttons::Ok, Prompt::Icon::Error);
            link_.Close();
            continue;
        }
        break;
    }

    bool answered = false;
    bool portsRead = false;
    {
        BusyCursor busy;
        answered = PingAttachedUnit(link_, target);
        portsRead = answered && CanReadPortSettings(link_);
    }
    if (!answered || !portsRead) {
        Prompt::Message(answered ? kMsgPortSettingsFailed : kMsgPingFailed);
        Leave();
        return;
    }

    TpzUnitConfig config;
    for (;;) {
        ConfigRead read;
        {
            BusyCursor busy;
            read = ReadUnitConfiguration(link_, target, config);
        }
        if (read != ConfigRead::kFailed)
            break;
        if (Prompt::Message(kMsgConfigFailed, Prompt::Buttons::RetryCancel) != Prompt::Answer::Retry) {
            Leave();
            return;
        }
    }
    config_ = config;

    {
        BusyCursor busy;
        std::array<std::string, 5> captions;
        if (ReadCustomerAlarmCaptions(link_, config_, captions))
            for (size_t i = 0; i < captions.size(); ++i)
                SetItemTextIfChanged(kCustomerAlarmBoxIds[i], captions[i]);
        std::string status;
        if (ReadFirmwareStatus(link_, target, status))
            SetItemText(kStatusLine, status);
    }

    attached_ = true;
    worker_.Release();
}

void TpzMonitorDlg::Leave()
{
    worker_.Stop();
    if (link_.IsOpen())
        link_.Close();
    TemplateDialog::OnCancel();
}
