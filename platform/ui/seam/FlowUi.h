#pragma once

#include <string>

// The one way a program's GUI-free flows (start-up, attach, unit and file
// operations) reach the user: message boxes with an icon, questions with
// their default button, the status line, the busy state and the progress
// box, and the dialogs' pauses. No toolkit type appears here: the desktop
// layer answers it with its boxes (WxFlowUi), the tests from a script
// (ScriptFlowUi). A program whose flows need more of its own windows (a
// connect dialog, a file dialog) extends it in its own flow library.
// GUI thread only.
class FlowUi {
public:
    enum class Icon { None, Error, Information, Warning };

    virtual ~FlowUi() = default;

    // An OK box.
    virtual void Message(const std::string& text, Icon icon) = 0;
    // Yes/No question; true for Yes. With noIsDefault, Enter answers No,
    // as a question that risks data asks.
    virtual bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) = 0;
    // Retry/Cancel question; true for Retry.
    virtual bool AskRetry(const std::string& text) = 0;
    // The window's status line; a window without one ignores it.
    virtual void Status(const std::string& text) = 0;

    // The flow waits for the unit or a file from BeginWait to EndWait (the
    // busy cursor is up); pairs nest.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    // A wait for the lifetime of the object.
    class Wait {
    public:
        explicit Wait(FlowUi& ui) : ui_(ui) { ui_.BeginWait(); }
        ~Wait() { ui_.EndWait(); }
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

    private:
        FlowUi& ui_;
    };

    // The progress box: shown with a title, retitled and stepped while an
    // operation runs, hidden before a message and when it ends. StepProgress
    // is a transfer's report (range := total, position := done).
    virtual void ShowProgress(const std::string& title) = 0;
    virtual void SetProgressTitle(const std::string& title) = 0;
    virtual void SetProgress(int position, int range) = 0;
    virtual void StepProgress(int done, int total) = 0;
    virtual void HideProgress() = 0;

    // Blocks the flow for ms milliseconds, as the dialogs' pauses between
    // tries do; a test's script skips them.
    virtual void Pause(int ms) = 0;
};
