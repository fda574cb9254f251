#pragma once

#include "Prompt.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A scripted stand-in for the user, for tests: every message box, file
// dialog, popup menu and modal dialog must have been announced with its
// expected text (or title) and the answer to give, in order. An unexpected
// or mismatched one is reported through the failure callback and answered
// negatively (Cancel, No, nothing chosen), so the test fails instead of
// waiting for a user. Pauses and beeps are recorded, not sounded.
//
// Installs itself while it lives. After many unexpected prompts in a row
// (a program looping on negative answers) it ends the test program.
class PromptScript : public Prompt::Handler {
public:
    using FailureReporter = std::function<void(const std::string&)>;
    // Drives a dialog that runs "modally": it has been initialised; the
    // driver clicks and types, and normally ends it. The dialog's end code
    // is the result.
    using ModalDriver = std::function<void(TemplateDialog&)>;

    struct Shown {
        std::string kind; // "message", "file", "popup", "dialog"
        std::string text; // the message, the file caption, the dialog title
        Prompt::Icon icon = Prompt::Icon::None;
        Prompt::Buttons buttons = Prompt::Buttons::Ok;
        Prompt::DefaultButton defaultButton = Prompt::DefaultButton::First;
        bool busy = false; // the busy cursor was on when it came
    };
    struct Tone {
        int hz;
        int ms;
    };

    explicit PromptScript(FailureReporter report);
    ~PromptScript() override;
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;

    // A message box with exactly this text; icon and buttons are checked
    // when given.
    PromptScript& ExpectMessage(const std::string& text, Prompt::Answer answer,
                                std::optional<Prompt::Icon> icon = std::nullopt,
                                std::optional<Prompt::Buttons> buttons = std::nullopt);
    // A message box whose text starts with prefix.
    PromptScript& ExpectMessagePrefix(const std::string& prefix, Prompt::Answer answer,
                                      std::optional<Prompt::Icon> icon = std::nullopt);
    PromptScript& ExpectFile(const std::string& caption, std::optional<std::string> path);
    // A popup menu; chosen is the command id to pick (-1 for none).
    PromptScript& ExpectPopup(int chosen);
    // A popup menu; the item with this label (also in a submenu, without
    // its mnemonic) is chosen, as a user would pick it by its text.
    PromptScript& ExpectPopupItem(const std::string& label);
    PromptScript& ExpectDialog(const std::string& title, ModalDriver driver);
    // Checks on the prompt announced last: the message box's default
    // button, the file dialog's default extension and start folder.
    PromptScript& WithDefaultButton(Prompt::DefaultButton defaultButton);
    PromptScript& WithFileDefaults(const std::string& extension, const std::string& folder);

    // Everything shown so far, in order.
    const std::vector<Shown>& ShownLog() const { return shown_; }
    std::vector<std::string> Messages() const;
    const std::vector<int>& Pauses() const { return pauses_; }
    // How many of the pauses came with the busy cursor on.
    int BusyPauses() const { return busyPauses_; }
    const std::vector<Tone>& Beeps() const { return beeps_; }
    size_t Pending() const { return expected_.size(); }
    // Reports every announced prompt that did not come.
    void VerifyDone();

    Prompt::Answer Message(const std::string& text, Prompt::Buttons buttons, Prompt::Icon icon,
                           Prompt::DefaultButton defaultButton) override;
    bool File(const Prompt::FileRequest& request, std::string& path) override;
    int Popup(wxWindow& owner, wxMenu& menu, const wxPoint& where) override;
    int Modal(TemplateDialog& dialog) override;
    void Pause(int ms) override;
    void Beep(int hz, int ms) override;

private:
    struct Expectation {
        std::string kind;
        std::string text;
        bool prefix = false;
        Prompt::Answer answer = Prompt::Answer::Ok;
        std::optional<Prompt::Icon> icon;
        std::optional<Prompt::Buttons> buttons;
        std::optional<Prompt::DefaultButton> defaultButton;
        std::optional<std::string> path;
        std::optional<std::string> extension;
        std::optional<std::string> folder;
        int chosen = -1;
        std::string chosenLabel;
        ModalDriver driver;
    };

    // Appends an expectation of this kind and text; the caller fills in the rest.
    Expectation& Expect(const char* kind, const std::string& text);
    // The next expectation when it is of this kind and matches text.
    std::optional<Expectation> Take(const std::string& kind, const std::string& text);
    void Unexpected(const std::string& what);

    static constexpr int kMaxUnexpected = 25;

    FailureReporter report_;
    Prompt::Handler* previous_;
    std::deque<Expectation> expected_;
    std::vector<Shown> shown_;
    std::vector<int> pauses_;
    std::vector<Tone> beeps_;
    int busyPauses_ = 0;
    int unexpected_ = 0;
};
