#pragma once

#include "GzpLink.h"
#include "LoggedScriptFlowUi.h"
#include "ShownConfig.h"
#include "TpzMonitorUi.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// TpzMonitor's seam answered from a script. The connect dialog: true opens
// the port as the dialog does after its ping, false closes the dialog.
// Everything the user sees goes into one log, in order: "connect", "? " a
// question, "! " a message, "captions" when the alarm boxes are captioned,
// "cleared" when the event list is emptied. A box shown under the busy state
// is counted. whileAsked runs once, while the next Yes/No question is up.
class ScriptMonitorUi : public LoggedScriptFlowUi, public tpz_monitor::TpzMonitorUi {
public:
    ScriptMonitorUi(GzpLink& link, int comPort) : link_(link), comPort_(comPort) {}

    bool ChooseConnection() override
    {
        log.push_back("connect");
        if (connects.empty()) {
            // Out of script: leave at the exit question.
            answers.push_front(true);
            return false;
        }
        const bool connect = connects.front();
        connects.pop_front();
        return connect && link_.Open(comPort_, 115200);
    }
    bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) override
    {
        if (whileAsked) {
            const std::function<void()> meanwhile = std::move(whileAsked);
            whileAsked = nullptr;
            meanwhile();
        }
        return LoggedScriptFlowUi::AskYesNo(text, icon, noIsDefault);
    }
    void Redraw() override { ++redraws; }
    void KeepConfiguration(const tpz_monitor::ShownConfig& config) override { kept = config; }
    void ShowAlarmCaptions(const std::array<std::string, 5>& shown) override
    {
        log.push_back("captions");
        captions = shown;
    }
    void EventLogCleared() override { log.push_back("cleared"); }
    void ShowCpldOutputs(uint16_t word) override { cpldWords.push_back(word); }
    void BeginWait() override
    {
        ScriptFlowUi::BeginWait();
        ++busy;
    }
    void EndWait() override
    {
        --busy;
        ScriptFlowUi::EndWait();
    }

    std::deque<bool> connects;
    // What happens to the line while the user reads the next question.
    std::function<void()> whileAsked;
    int redraws = 0;
    tpz_monitor::ShownConfig kept;
    std::array<std::string, 5> captions;
    std::vector<uint16_t> cpldWords; // as the boxes were shown, in order
    // The busy state's depth, for a look from the simulated unit's thread.
    std::atomic<int> busy{0};

private:
    GzpLink& link_;
    int comPort_;
};
