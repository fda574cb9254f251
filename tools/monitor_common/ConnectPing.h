#pragma once

#include <functional>
#include <string>

class FlowUi;
class GzpLink;

namespace monitor_common {

// What both monitors' connect dialogs do once the user has chosen a port:
// open it on the channel and ask the unit for its run state (the answer
// itself is not looked at; it only shows that a unit listens). The
// families differ only in the values below. Runs on the GUI thread and
// blocks it for the requests.
struct ConnectPing {
    enum class Result {
        kAnswered,  // the port is open and the unit answered
        kNotOpened, // the port would not open; the user was told
        kNoAnswer,  // no answer to any ping; the user was told, the port closed
    };

    int baudRate = 115200;
    int pings = 3;
    // The family's name in the no-answer message ("QVDF", "TPZ").
    std::string unitName;
    // What the program notes once the unit answered; may be empty.
    std::function<void()> onAnswer;

    Result Run(GzpLink& link, int port, FlowUi& ui) const;
    std::string NoAnswerText() const;
};

} // namespace monitor_common
