#pragma once

#include "ScriptFlowUi.h"

#include <string>
#include <vector>

// The script's seam that also keeps the boxes the user is shown in one log,
// in order: "? " a question, "! " a message; a program's script adds its own
// entries (what its window is given to show) to the same log. A box shown
// under the busy state is counted.
class LoggedScriptFlowUi : public ScriptFlowUi {
public:
    void Message(const std::string& text, Icon icon) override
    {
        ScriptFlowUi::Message(text, icon);
        log.push_back("! " + text);
        boxesWhileWaiting += waits > 0;
    }
    bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) override
    {
        log.push_back("? " + text);
        boxesWhileWaiting += waits > 0;
        return ScriptFlowUi::AskYesNo(text, icon, noIsDefault);
    }
    bool AskRetry(const std::string& text) override
    {
        log.push_back("? " + text);
        boxesWhileWaiting += waits > 0;
        return ScriptFlowUi::AskRetry(text);
    }

    std::vector<std::string> log;
    int boxesWhileWaiting = 0;
};
