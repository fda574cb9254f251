#pragma once

#include "FlowUi.h"

#include <functional>
#include <memory>
#include <string>

class BusyCursor;
class ProgressBox;

// The flows' seam on the desktop: message boxes and questions through
// Prompt, the status line through the window's callback, the busy cursor,
// and the modeless progress box, which lives from ShowProgress until
// HideProgress or the object's end and steps aside before every box.
class WxFlowUi : public virtual FlowUi {
public:
    explicit WxFlowUi(std::function<void(const std::string&)> status = {});
    ~WxFlowUi() override;
    WxFlowUi(const WxFlowUi&) = delete;
    WxFlowUi& operator=(const WxFlowUi&) = delete;

    void Message(const std::string& text, Icon icon) override;
    bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) override;
    bool AskRetry(const std::string& text) override;
    void Status(const std::string& text) override;
    void BeginWait() override;
    void EndWait() override;
    void ShowProgress(const std::string& title) override;
    void SetProgressTitle(const std::string& title) override;
    void SetProgress(int position, int range) override;
    void StepProgress(int done, int total) override;
    void HideProgress() override;
    void Pause(int ms) override;

    // The box while it is up; null otherwise.
    ProgressBox* Progress() const { return progress_.get(); }

private:
    // A box left up would cover a message and keep it from input.
    void ClearForBox();

    std::function<void(const std::string&)> status_;
    std::unique_ptr<ProgressBox> progress_;
    std::unique_ptr<BusyCursor> busy_;
    int waits_ = 0;
};
