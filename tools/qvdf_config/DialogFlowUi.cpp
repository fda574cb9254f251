#include "DialogFlowUi.h"

#include "ProgressBox.h"
#include "Prompt.h"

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

DialogFlowUi::DialogFlowUi(std::function<void(const std::string&)> status) : status_(std::move(status)) {}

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
