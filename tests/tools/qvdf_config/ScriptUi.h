#pragma once

#include "FlowUi.h"
#include "TransferProgress.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Answers questions from a script and records everything shown.
class ScriptUi : public FlowUi, public TransferProgress {
public:
    void Message(const std::string& text, Icon icon) override { messages.push_back({text, icon}); }
    bool AskYesNo(const std::string& text, Icon, bool) override
    {
        questions.push_back(text);
        return Next();
    }
    bool AskRetry(const std::string& text) override
    {
        questions.push_back(text);
        return Next();
    }
    void Status(const std::string& text) override { status = text; }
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
    void BeginWait() override { ++waits; }
    void EndWait() override { --waits; }
    void ShowProgress(const std::string& title) override
    {
        titles.push_back(title);
        shown = true;
    }
    void SetProgressTitle(const std::string& title) override { titles.push_back(title); }
    void SetProgress(int position, int) override { positions.push_back(position); }
    void HideProgress() override { shown = false; }
    TransferProgress* Transfer() override { return this; }
    void Step(int done, int) override { ++steps; lastDone = done; }

    bool Next()
    {
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string LastMessage() const { return messages.empty() ? "" : messages.back().first; }

    std::deque<bool> answers;
    std::deque<ConnectChoice> connects;
    std::deque<std::optional<std::string>> files;
    std::function<void()> onConnectDialog;
    int connectDialogs = 0;
    int fileDialogs = 0;
    int waits = 0;
    std::vector<std::pair<std::string, Icon>> messages;
    std::vector<std::string> questions;
    std::vector<std::string> titles;
    std::vector<int> positions;
    std::string status;
    bool shown = false;
    int steps = 0;
    int lastDone = 0;
};
