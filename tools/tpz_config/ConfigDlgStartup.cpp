// The deferred start-up of the main dialog: demo values, or the connect
// dialog, the identity check and the first reads from the unit.
#include "ConfigDlg.h"

#include "BusyCursor.h"
#include "ConfigIds.h"
#include "ConnectDlg.h"
#include "DemoValues.h"
#include "FormatStr.h"
#include "Prompt.h"
#include "TargetInfo.h"
#include "TpzUser.h"

using namespace ConfigIds;

namespace {

constexpr int kBaudRate = 115200;
constexpr int kSchemaRequests = 11;
constexpr int kSchemaRetryPauseMs = 100;
constexpr int kIdentityTries = 10;
constexpr int kPings = 5;
constexpr int kPingPauseMs = 200;
constexpr int kFirmwareTries = 10;
constexpr uint16_t kLastBuildWithoutConfigRead = 34;

const char kNotAttached[] = "Could not attach to an KTPZ unit";
const char kExtractFailed[] = "Failed to extract configuration from attached unit.";

} // namespace

void ConfigDlg::ConnectToUnit()
{
    TargetInfo& target = TargetInfo::Current();
    if (options_.demoMode) {
        FillDemoValues(ports_, config_);
        configFromUnit_ = true;
        LoadFields();
        SetEditMode(false);
        SetTitle("KTPZ Configuration Tool [DemoMode]");
        target.connected = true;
        return;
    }

    ConnectDlg connect(this);
    for (;;) {
        if (Prompt::RunModal(connect) != wxID_OK) {
            if (Prompt::Message("Are you sure you want to exit?", Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
                TemplateDialog::OnCancel();
                return;
            }
            continue;
        }
        Refresh();
        Update();

        int port = connect.GetPort();
        if (!link_.Open(port, kBaudRate)) {
            if (Prompt::Message(FormatStr("Could not open COM%d\n", port), Prompt::Buttons::RetryCancel)
                == Prompt::Answer::Retry)
                continue;
            link_.Close();
            TemplateDialog::OnCancel();
            return;
        }

        if (!AttachUnit(link_)) {
            link_.Close();
            return;
        }

        bool answered = false;
        {
            BusyCursor busy;
            for (int i = 0; i < kPings && !answered; ++i) {
                TpzUser unit(link_, kUnitAddress);
                uint16_t state = 0;
                uint32_t value = 0;
                answered = unit.GetRunState(state, value);
                if (!answered)
                    Prompt::Pause(kPingPauseMs);
            }
        }
        if (!answered) {
            Prompt::Message("Could not communicate with the KTPZ");
            link_.Close();
            continue;
        }
        target.connected = true;

        PortSettings ports;
        bool portsRead = false;
        {
            BusyCursor busy;
            TpzUser unit(link_, kUnitAddress);
            portsRead = unit.ReadPortSettings(ports);
        }
        if (!portsRead) {
            Prompt::Message("Failed to read port configuration of attached unit");
            link_.Close();
            continue;
        }
        ports_ = ports;

        TpzUnitConfig config;
        bool backToConnect = false;
        configFromUnit_ = ReadConfiguration(config, backToConnect);
        if (backToConnect) {
            link_.Close();
            continue;
        }
        config_ = config;
        LoadFields();
        SetEditMode(false);
        ShowFirmwareStatus();
        return;
    }
}

bool ConfigDlg::ReadConfiguration(TpzUnitConfig& config, bool& backToConnect)
{
    backToConnect = false;
    const TargetInfo& target = TargetInfo::Current();
    for (;;) {
        config = TpzUnitConfig();
        bool read = false;
        {
            BusyCursor busy;
            TpzUser unit(link_, kUnitAddress);
            read = unit.ReadUnitConfig(0, config);
        }
        if (read)
            return true;
        // Firmware up to build 34 is known not to hand out its record, and a
        // unit of schema 5 or later tells no build: say so and go on with an
        // empty record, which Install writes only after asking. A newer
        // build below schema 5 gets the choice to read again.
        const bool goOnEmpty =
            target.schemaVersion >= 5 || target.firmwareBuild <= kLastBuildWithoutConfigRead;
        if (goOnEmpty) {
            config = TpzUnitConfig();
            Prompt::Message(std::string(kExtractFailed)
                                + "\n\nThe fields show empty values; they are not the unit's configuration.",
                            Prompt::Buttons::Ok, Prompt::Icon::Warning);
            return false;
        }
        if (Prompt::Message(kExtractFailed, Prompt::Buttons::RetryCancel) != Prompt::Answer::Retry) {
            backToConnect = true;
            return false;
        }
    }
}

void ConfigDlg::ShowFirmwareStatus()
{
    BusyCursor busy;
    TargetInfo& target = TargetInfo::Current();
    for (int i = 0; i < kFirmwareTries; ++i) {
        TpzUser unit(link_, kUnitAddress);
        if (target.schemaVersion >= 5) {
            if (unit.GetFirmwareVersion(target.firmwareVersion)) {
                SetItemText(kStatus, FormatStr("KTPZ Firmware Version: %s", target.firmwareVersion));
                return;
            }
        } else if (unit.GetFirmwareInfo(target.firmwareName, target.firmwareWord1, target.firmwareWord2,
                                        target.firmwareBuild, target.hardwareType)) {
            SetItemText(kStatus, FormatStr("KTPZ Firmware Build: %d", target.firmwareBuild));
            return;
        }
    }
}

bool ConfigDlg::AttachUnit(GzpLink& link)
{
    TargetInfo& target = TargetInfo::Current();
    TpzUser unit(link, kUnitAddress);
    bool haveSchema = false;
    {
        BusyCursor busy;
        for (int i = 0; i < kSchemaRequests && !haveSchema; ++i) {
            haveSchema = unit.GetSchemaVersion(target.schemaVersion);
            if (!haveSchema && i + 1 < kSchemaRequests)
                Prompt::Pause(kSchemaRetryPauseMs);
        }
    }
    if (!haveSchema) {
        ShowError(kNotAttached);
        return false;
    }

    for (int i = 0; i < kIdentityTries; ++i) {
        if (target.schemaVersion >= 5) {
            std::string version;
            bool got = false;
            {
                BusyCursor busy;
                got = unit.GetFirmwareVersion(version);
            }
            if (!got)
                continue;
            if (version.find("KTPZ") != std::string::npos)
                return true;
            return ShowError(FormatStr(
                "The attached device has an unknown hardware type: %s\n\nThis tool only works with KTPZ", version));
        }
        std::string name;
        uint16_t word1 = 0, word2 = 0, hardwareType = 0;
        bool got = false;
        {
            BusyCursor busy;
            got = unit.GetFirmwareInfo(name, word1, word2, target.firmwareBuild, hardwareType);
        }
        if (!got)
            return ShowError("The attached device has an unknown hardware type: ?\n\nThis tool only works with KTPZ");
        if (name.find("KTPZ") != std::string::npos)
            return true;
        return ShowError(FormatStr(
            "The attached device has an unknown hardware type: %d\n\nThis tool only works with KTPZ", hardwareType));
    }
    return ShowError(kNotAttached);
}
