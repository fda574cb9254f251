#pragma once

#include "FlowUi.h"
#include "TransferProgress.h"

#include <functional>
#include <memory>
#include <string>

class BusyCursor;
class ProgressBox;
class wxWindow;

// The unit and file flows' view of the main dialog (the owner): message
// boxes, questions, the connect dialog and the file dialogs through Prompt,
// the status line through a callback, the busy cursor, and the modeless
// progress box, which lives from ShowProgress until HideProgress or the
// object's end.
class DialogFlowUi : public FlowUi, private TransferProgress {
public:
    DialogFlowUi(wxWindow& owner, std::function<void(const std::string&)> status);
    ~DialogFlowUi() override;

    void Message(const std::string& text, Icon icon) override;
    bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) override;
    bool AskRetry(const std::string& text) override;
    void Status(const std::string& text) override;
    ConnectChoice ChooseConnection() override;
    bool ChooseConfigFile(bool save, std::string& path) override;
    void BeginWait() override;
    void EndWait() override;
    void ShowProgress(const std::string& title) override;
    void SetProgressTitle(const std::string& title) override;
    void SetProgress(int position, int range) override;
    void HideProgress() override;
    TransferProgress* Transfer() override { return this; }

    // The box while it is up; null otherwise.
    ProgressBox* Progress() const { return progress_.get(); }

private:
    void Step(int done, int total) override;

    wxWindow& owner_;
    std::function<void(const std::string&)> status_;
    std::unique_ptr<ProgressBox> progress_;
    std::unique_ptr<BusyCursor> busy_;
    int waits_ = 0;
};
