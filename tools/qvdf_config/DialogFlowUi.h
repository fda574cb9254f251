#pragma once

#include "FlowUi.h"
#include "TransferProgress.h"

#include <functional>
#include <memory>
#include <string>

class ProgressBox;

// The unit and file flows' view of the main dialog: message boxes and
// questions through Prompt, the status line through a callback, and the
// modeless progress box, which lives from ShowProgress until HideProgress
// or the object's end.
class DialogFlowUi : public FlowUi, private TransferProgress {
public:
    explicit DialogFlowUi(std::function<void(const std::string&)> status);
    ~DialogFlowUi() override;

    void Message(const std::string& text, Icon icon) override;
    bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) override;
    bool AskRetry(const std::string& text) override;
    void Status(const std::string& text) override;
    void ShowProgress(const std::string& title) override;
    void SetProgressTitle(const std::string& title) override;
    void SetProgress(int position, int range) override;
    void HideProgress() override;
    TransferProgress* Transfer() override { return this; }

    // The box while it is up; null otherwise.
    ProgressBox* Progress() const { return progress_.get(); }

private:
    void Step(int done, int total) override;

    std::function<void(const std::string&)> status_;
    std::unique_ptr<ProgressBox> progress_;
};
