/*
 * Carries out FlowUi requests with the toolkit's prompts, a busy cursor and a progress box. The
 * object owns at most one progress box and one busy cursor at a time. Nested waits share the
 * cursor through a counter.
 */
#include "WxFlowUi.h"

#include "BusyCursor.h"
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

WxFlowUi::WxFlowUi(std::function<void(const std::string&)> status) : status_(std::move(status)) {}

WxFlowUi::~WxFlowUi() = default;

// Every prompt first hides an open progress box. The box stays owned, so later progress calls
// still reach it.
void WxFlowUi::ClearForBox()
{
    if (progress_)
        progress_->Hide();
}

void WxFlowUi::Message(const std::string& text, Icon icon)
{
    ClearForBox();
    Prompt::Message(text, Prompt::Buttons::Ok, ToPrompt(icon));
}

bool WxFlowUi::AskYesNo(const std::string& text, Icon icon, bool noIsDefault)
{
    ClearForBox();
    return Prompt::Message(text, Prompt::Buttons::YesNo, ToPrompt(icon),
                           noIsDefault ? Prompt::DefaultButton::Second : Prompt::DefaultButton::First)
        == Prompt::Answer::Yes;
}

bool WxFlowUi::AskRetry(const std::string& text)
{
    ClearForBox();
    return Prompt::Message(text, Prompt::Buttons::RetryCancel) == Prompt::Answer::Retry;
}

void WxFlowUi::Status(const std::string& text)
{
    if (status_)
        status_(text);
}

void WxFlowUi::BeginWait()
{
    // Only the first of nested BeginWait calls creates the cursor. After two begins, the second
    // EndWait removes it, and an EndWait with no wait open does nothing.
    if (waits_++ == 0)
        busy_ = std::make_unique<BusyCursor>();
}

void WxFlowUi::EndWait()
{
    if (waits_ > 0 && --waits_ == 0)
        busy_.reset();
}

// A new box replaces and destroys any box already shown.
void WxFlowUi::ShowProgress(const std::string& title) { progress_ = std::make_unique<ProgressBox>(title); }

void WxFlowUi::SetProgressTitle(const std::string& title)
{
    if (progress_)
        progress_->SetTitle(title);
}

void WxFlowUi::SetProgress(int position, int range)
{
    if (!progress_)
        return;
    // The range is set on every call before the position, so a changed range is in place when the
    // position arrives.
    progress_->SetRange(range);
    progress_->SetPosition(position);
}

void WxFlowUi::StepProgress(int done, int total)
{
    if (progress_)
        progress_->Step(done, total);
}

void WxFlowUi::HideProgress() { progress_.reset(); }

void WxFlowUi::Pause(int ms) { Prompt::Pause(ms); }
