#pragma once

#include <string>

class TransferProgress;

// What the unit flows need from the dialog: message boxes, questions, the
// status line and the progress box. Tests answer it from a script.
class FlowUi {
public:
    enum class Icon { None, Error, Information, Warning };

    virtual ~FlowUi() = default;
    virtual void Message(const std::string& text, Icon icon) = 0;
    // Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) = 0;
    // Retry/Cancel question; true for Retry.
    virtual bool AskRetry(const std::string& text) = 0;
    virtual void Status(const std::string& text) = 0;

    // The progress box: shown with a title, retitled and stepped while an
    // operation runs, hidden before a message and when it ends.
    virtual void ShowProgress(const std::string& title) = 0;
    virtual void SetProgressTitle(const std::string& title) = 0;
    virtual void SetProgress(int position, int range) = 0;
    virtual void HideProgress() = 0;
    // Steps the progress box during a record transfer.
    virtual TransferProgress* Transfer() = 0;
};
