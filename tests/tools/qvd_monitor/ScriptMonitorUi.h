#pragma once

#include "GzpLink.h"
#include "QvdMonitorUi.h"
#include "ScriptFlowUi.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// QvdMonitor's seam answered from a script. Each connect dialog hands the
// next scripted ports to the flow's connect, as the dialog does, until it
// takes one; a 0 in the script, or its end, closes the dialog. Each save
// dialog takes the next scripted path (nothing: cancelled; the script's
// end cancels too). Records what the start-up road showed in the window
// and the save dialogs offered.
class ScriptMonitorUi : public ScriptFlowUi, public qvd_monitor::QvdMonitorUi {
public:
    // link: the engine's channel, looked at as each connect dialog comes up.
    explicit ScriptMonitorUi(const GzpLink& link) : link_(link) {}

    bool ChooseConnection(const std::function<bool(int port)>& connect) override
    {
        ++connectDialogs;
        openAtConnect.push_back(link_.IsOpen());
        if (onConnectDialog)
            onConnectDialog(connectDialogs);
        while (!ports.empty()) {
            const int port = ports.front();
            ports.pop_front();
            if (port == 0)
                return false;
            if (connect(port))
                return true;
        }
        return false;
    }
    void Message(const std::string& text, Icon icon) override
    {
        waitsAtMessages.push_back(waits);
        ScriptFlowUi::Message(text, icon);
    }
    void Redraw() override { ++repaints; }
    void ShowAutoZero(bool on) override { autoZero = on; }
    void ConfigurationLoaded(const std::string& name) override { unitName = name; }
    void SetTitle(const std::string& text) override { title = text; }
    void EnableSetClock() override { setClockEnabled = true; }
    std::optional<std::string> ChooseSaveFile(const SaveFileChoice& choice) override
    {
        saveChoices.push_back(choice);
        if (saveFiles.empty())
            return std::nullopt;
        std::optional<std::string> path = saveFiles.front();
        saveFiles.pop_front();
        return path;
    }

    std::deque<int> ports;
    std::deque<std::optional<std::string>> saveFiles;
    std::vector<SaveFileChoice> saveChoices;
    // Called as each connect dialog comes up, with its number from 1.
    std::function<void(int)> onConnectDialog;
    int connectDialogs = 0;
    std::vector<bool> openAtConnect;
    std::vector<int> waitsAtMessages;
    int repaints = 0;
    std::optional<bool> autoZero;
    std::optional<std::string> unitName;
    std::string title;
    bool setClockEnabled = false;

private:
    const GzpLink& link_;
};
