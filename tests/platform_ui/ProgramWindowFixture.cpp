/*
 * Prepares a program-window test (no real COM ports, a prompt script) after the display check;
 * teardown closes the window and undoes the rest.
 */
#include "ProgramWindowFixture.h"

#include <utility>

ProgramWindowFixture::ProgramWindowFixture(ConnectScript connect) : connect_(std::move(connect)) {}

void ProgramWindowFixture::SetUp()
{
    GuiFixture::SetUp();
    if (IsSkipped())
        return;
    noPorts_.emplace();
    prompts = std::make_unique<PromptScript>(PROMPT_FAILURES);
}

void ProgramWindowFixture::TearDown()
{
    CloseWindow();
    prompts.reset();
    if (stopUnit_) {
        stopUnit_();
        stopUnit_ = nullptr;
    }
    noPorts_.reset();
}
