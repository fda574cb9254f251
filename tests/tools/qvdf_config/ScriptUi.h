#pragma once

#include "FlowUi.h"
#include "TransferProgress.h"

#include <deque>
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
    std::vector<std::pair<std::string, Icon>> messages;
    std::vector<std::string> questions;
    std::vector<std::string> titles;
    std::vector<int> positions;
    std::string status;
    bool shown = false;
    int steps = 0;
    int lastDone = 0;
};
