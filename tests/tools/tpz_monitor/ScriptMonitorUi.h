#pragma once

#include "LoggedScriptFlowUi.h"
#include "TpzMonitorUi.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// TpzMonitor's seam answered from a script. The connect dialog takes one
// entry of connects at each try: true connects to comPort as the dialog's
// Connect does (the dialog ends when that answered, and stays for the next
// entry when not), false closes the dialog. whenConnected runs once, after
// the first connect that answered. Everything the user sees goes into one
// log, in order: "connect" for each dialog, "? " a question, "! " a message,
// "captions" when the alarm boxes are captioned, "cleared" when the event
// list is emptied. A box shown under the busy state is counted.
class ScriptMonitorUi : public LoggedScriptFlowUi, public tpz_monitor::TpzMonitorUi {
public:
    explicit ScriptMonitorUi(int comPort) : comPort_(comPort) {}

    bool ChooseConnection(const std::function<bool(int port)>& connect) override
    {
        log.push_back("connect");
        for (;;) {
            if (connects.empty()) {
                // Out of script: leave at the exit question.
                answers.push_front(true);
                return false;
            }
            const bool tried = connects.front();
            connects.pop_front();
            if (!tried)
                return false;
            if (connect(comPort_)) {
                ++connected;
                if (whenConnected) {
                    const std::function<void()> then = std::move(whenConnected);
                    whenConnected = nullptr;
                    then();
                }
                return true;
            }
        }
    }
    void Redraw() override { ++redraws; }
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
    // What happens once the connect dialog's ping was answered.
    std::function<void()> whenConnected;
    int connected = 0; // connect dialogs ended by an answer
    int redraws = 0;
    std::array<std::string, 5> captions;
    std::vector<uint16_t> cpldWords; // as the boxes were shown, in order
    // The busy state's depth, for a look from the simulated unit's thread.
    std::atomic<int> busy{0};

private:
    int comPort_;
};
