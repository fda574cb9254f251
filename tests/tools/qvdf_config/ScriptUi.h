#pragma once

#include "QvdfFlowUi.h"
#include "ScriptFlowUi.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

// The seam's script with QVDF-Config's own dialogs: the connect dialog and
// the file dialogs answer from their scripts and count how often they came.
class ScriptUi : public ScriptFlowUi, public qvdf_config::QvdfFlowUi {
public:
    // The connect dialog: onConnectDialog sees the state it comes up on;
    // an empty script cancels it.
    ConnectChoice ChooseConnection() override
    {
        ++connectDialogs;
        if (onConnectDialog)
            onConnectDialog();
        if (connects.empty())
            return {};
        const ConnectChoice c = connects.front();
        connects.pop_front();
        return c;
    }
    // The file dialog: the next scripted path, or cancelled (nullopt or an
    // empty script).
    bool ChooseConfigFile(bool, std::string& path) override
    {
        ++fileDialogs;
        if (files.empty())
            return false;
        const std::optional<std::string> chosen = files.front();
        files.pop_front();
        if (chosen)
            path = *chosen;
        return chosen.has_value();
    }

    std::deque<ConnectChoice> connects;
    std::deque<std::optional<std::string>> files;
    std::function<void()> onConnectDialog;
    int connectDialogs = 0;
    int fileDialogs = 0;
};
