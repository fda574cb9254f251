#pragma once

#include "FlowUi.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Answers the flows' questions from a script and records everything shown:
// messages with their icons, questions in order, the status line, the
// progress box's titles and positions, and the pauses asked for (none is
// waited). A question beyond the script is answered No (or Cancel).
class ScriptFlowUi : public virtual FlowUi {
public:
    void Message(const std::string& text, Icon icon) override { messages.push_back({text, icon}); }
    bool AskYesNo(const std::string& text, Icon, bool noIsDefault) override
    {
        if (whileAsked) {
            const std::function<void()> meanwhile = std::move(whileAsked);
            whileAsked = nullptr;
            meanwhile();
        }
        questions.push_back(text);
        noDefaults.push_back(noIsDefault);
        return Next();
    }
    bool AskRetry(const std::string& text) override
    {
        questions.push_back(text);
        noDefaults.push_back(false);
        return Next();
    }
    void Status(const std::string& text) override { status = text; }
    void BeginWait() override { ++waits; }
    void EndWait() override { --waits; }
    void ShowProgress(const std::string& title) override
    {
        titles.push_back(title);
        shown = true;
    }
    void SetProgressTitle(const std::string& title) override { titles.push_back(title); }
    void SetProgress(int position, int) override { positions.push_back(position); }
    void StepProgress(int done, int) override
    {
        ++steps;
        lastDone = done;
    }
    void HideProgress() override { shown = false; }
    void Pause(int ms) override { pauses.push_back(ms); }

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
    // Runs once, while the next Yes/No question is up.
    std::function<void()> whileAsked;
    int waits = 0;
    std::vector<std::pair<std::string, Icon>> messages;
    std::vector<std::string> questions;
    std::vector<bool> noDefaults;
    std::vector<std::string> titles;
    std::vector<int> positions;
    std::vector<int> pauses;
    std::string status;
    bool shown = false;
    int steps = 0;
    int lastDone = 0;
};
