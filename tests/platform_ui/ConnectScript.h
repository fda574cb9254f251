#pragma once

#include <string>

class PromptScript;
class TemplateDialog;

// The user's side of a program's connect dialog in window tests: choosing
// "COM<n>" in its port list and clicking Connect, or closing it unanswered.
// The program's dialog title and port-list id come in as values, so this
// stays free of any one program.
class ConnectScript {
public:
    ConnectScript(std::string title, int portListId, int comPort);

    // Chooses the port by its text, with the list's selection event, and
    // clicks Connect; a failure (and no click) when the list lacks it.
    void Pick(TemplateDialog& connect) const;
    // Announces the connect dialog, answered with Pick.
    void ExpectConnect(PromptScript& prompts) const;
    // Announces the connect dialog, closed with Cancel.
    void ExpectCancel(PromptScript& prompts) const;

    int ComPort() const { return comPort_; }

private:
    std::string title_;
    int portListId_;
    int comPort_;
};
