#include "DialogFlowUi.h"

#include "BusyCursor.h"
#include "ConnectDlg.h"
#include "ProgressBox.h"
#include "Prompt.h"

#include <wx/window.h>

namespace {

Prompt::Icon ToPrompt(FlowUi::Icon icon)
{
    switch (icon) {
    case FlowUi::Icon::Error:
        return Prompt::Icon::Error;
    case FlowUi::Icon::Information:
        return Prompt::Icon::Information;
    case FlowUi::Icon::Warning:
        return Prompt::Icon::Warning;
    case FlowUi::Icon::None:
        break;
    }
    return Prompt::Icon::None;
}

} // namespace

DialogFlowUi::DialogFlowUi(wxWindow& owner, std::function<void(const std::string&)> status)
    : owner_(owner), status_(std::move(status))
{
}

DialogFlowUi::~DialogFlowUi() = default;

void DialogFlowUi::Message(const std::string& text, Icon icon)
{
    // A box left up would cover the message and keep it from input.
    if (progress_)
        progress_->Hide();
    Prompt::Message(text, Prompt::Buttons::Ok, ToPrompt(icon));
}

bool DialogFlowUi::AskYesNo(const std::string& text, Icon icon, bool noIsDefault)
{
    if (progress_)
        progress_->Hide();
    return Prompt::Message(text, Prompt::Buttons::YesNo, ToPrompt(icon),
                           noIsDefault ? Prompt::DefaultButton::Second : Prompt::DefaultButton::First)
        == Prompt::Answer::Yes;
}

bool DialogFlowUi::AskRetry(const std::string& text)
{
    if (progress_)
        progress_->Hide();
    return Prompt::Message(text, Prompt::Buttons::RetryCancel) == Prompt::Answer::Retry;
}

void DialogFlowUi::Status(const std::string& text)
{
    if (status_)
        status_(text);
}

FlowUi::ConnectChoice DialogFlowUi::ChooseConnection()
{
    ConnectDlg connect(&owner_);
    ConnectChoice choice;
    if (Prompt::RunModal(connect) != wxID_OK)
        return choice;
    // Nothing of the closed dialog stays on the owner while the unit is
    // attached.
    owner_.Refresh();
    owner_.Update();
    choice.kind = connect.Offline() ? ConnectChoice::Kind::Offline : ConnectChoice::Kind::Port;
    choice.port = connect.GetPort();
    return choice;
}

bool DialogFlowUi::ChooseConfigFile(bool save, std::string& path)
{
    Prompt::FileRequest request;
    request.save = save;
    request.caption = save ? "Save As" : "Open";
    request.wildcard = save ? "QVDF Config File (*.qvd.cfg)|*.qvd.cfg" : "QVDF Config Files (*.qvd.cfg)|*.qvd.cfg";
    request.defaultExtension = "qvd.cfg";
    return Prompt::File(request, path);
}

void DialogFlowUi::BeginWait()
{
    if (waits_++ == 0)
        busy_ = std::make_unique<BusyCursor>();
}

void DialogFlowUi::EndWait()
{
    if (waits_ > 0 && --waits_ == 0)
        busy_.reset();
}

void DialogFlowUi::ShowProgress(const std::string& title) { progress_ = std::make_unique<ProgressBox>(title); }

void DialogFlowUi::SetProgressTitle(const std::string& title)
{
    if (progress_)
        progress_->SetTitle(title);
}

void DialogFlowUi::SetProgress(int position, int range)
{
    if (!progress_)
        return;
    progress_->SetRange(range);
    progress_->SetPosition(position);
}

void DialogFlowUi::HideProgress() { progress_.reset(); }

void DialogFlowUi::Step(int done, int total)
{
    if (progress_)
        progress_->Step(done, total);
}
