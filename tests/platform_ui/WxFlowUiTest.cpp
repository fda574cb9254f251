/*
 * Tests the wx-backed flow UI against a prompt script: each question must appear as a box with the
 * buttons, icon and default button its flow means, and its answer must come back as the flow's
 * bool. Messages must hide the progress box, nested waits must keep the busy cursor until the
 * outer one ends, and pauses and the status line must pass through. The fixture gives the script a
 * callback that turns each mismatch it reports into a test failure.
 */
#include "WxFlowUi.h"

#include "BusyCursor.h"
#include "GuiTestEnvironment.h"
#include "ProgressBox.h"
#include "PromptScript.h"

#include <gtest/gtest.h>

namespace {

class WxFlowUiTest : public GuiFixture {
protected:
    // A mismatch adds a gtest failure without ending the test, so the later checks still run.
    PromptScript script_{[](const std::string& what) { ADD_FAILURE() << what; }};
    std::string status_;
    // Stores the status text so a test can read what the ui put on its status line.
    WxFlowUi ui_{[this](const std::string& text) { status_ = text; }};
};

// Each question reaches the desktop as the box its flow means: its buttons,
// icon and default button, and the answer comes back as the flow reads it.
TEST_F(WxFlowUiTest, QuestionsBecomeTheirBoxes)
{
    struct Case {
        const char* name;
        Prompt::Buttons buttons;
        Prompt::Icon icon;
        Prompt::DefaultButton defaultButton;
        Prompt::Answer answer;
        bool expected;
        // A plain function pointer, so each case's captureless lambda converts to it.
        bool (*ask)(FlowUi&);
    };
    // A noIsDefault of true must make the second button the default: "no, default no" passes true
    // and expects Second. AskRetry always expects First.
    const Case cases[] = {
        {"yes, default yes", Prompt::Buttons::YesNo, Prompt::Icon::Warning, Prompt::DefaultButton::First,
         Prompt::Answer::Yes, true, [](FlowUi& ui) { return ui.AskYesNo("q", FlowUi::Icon::Warning, false); }},
        {"no, default no", Prompt::Buttons::YesNo, Prompt::Icon::Error, Prompt::DefaultButton::Second,
         Prompt::Answer::No, false, [](FlowUi& ui) { return ui.AskYesNo("q", FlowUi::Icon::Error, true); }},
        {"plain yes/no", Prompt::Buttons::YesNo, Prompt::Icon::None, Prompt::DefaultButton::First, Prompt::Answer::Yes,
         true, [](FlowUi& ui) { return ui.AskYesNo("q", FlowUi::Icon::None, false); }},
        {"retry", Prompt::Buttons::RetryCancel, Prompt::Icon::None, Prompt::DefaultButton::First, Prompt::Answer::Retry,
         true, [](FlowUi& ui) { return ui.AskRetry("q"); }},
        {"cancel", Prompt::Buttons::RetryCancel, Prompt::Icon::None, Prompt::DefaultButton::First,
         Prompt::Answer::Cancel, false, [](FlowUi& ui) { return ui.AskRetry("q"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before asking, because the box is shown during the ask call.
        script_.ExpectMessage("q", c.answer, c.icon, c.buttons).WithDefaultButton(c.defaultButton);
        EXPECT_EQ(c.ask(ui_), c.expected);
        // Checked per case, so an unused expectation fails the case that set it.
        script_.VerifyDone();
    }
}

TEST_F(WxFlowUiTest, MessagesKeepTheirIconAndStepTheProgressBoxAside)
{
    ui_.ShowProgress("Installing Configuration");
    ASSERT_NE(ui_.Progress(), nullptr);
    ui_.StepProgress(3, 7);
    EXPECT_EQ(ui_.Progress()->Position(), 3);
    EXPECT_EQ(ui_.Progress()->Range(), 7);
    ui_.SetProgress(1, 4);
    EXPECT_EQ(ui_.Progress()->Position(), 1);
    EXPECT_EQ(ui_.Progress()->Range(), 4);

    script_.ExpectMessage("Failed", Prompt::Answer::Ok, Prompt::Icon::Information, Prompt::Buttons::Ok);
    ui_.Message("Failed", FlowUi::Icon::Information);
    script_.VerifyDone();
    ASSERT_NE(ui_.Progress(), nullptr);
    EXPECT_FALSE(ui_.Progress()->IsShown()) << "a box left up would cover the message";

    ui_.HideProgress();
    EXPECT_EQ(ui_.Progress(), nullptr);
}

TEST_F(WxFlowUiTest, WaitsNestAndPausesGoThroughThePrompts)
{
    {
        FlowUi::Wait outer(ui_);
        {
            FlowUi::Wait inner(ui_);
            EXPECT_TRUE(BusyCursor::Active());
        }
        EXPECT_TRUE(BusyCursor::Active()) << "the outer wait still runs";
        // Asked inside the outer wait, so the script is expected to count it once in BusyPauses.
        ui_.Pause(100);
    }
    EXPECT_FALSE(BusyCursor::Active());
    ui_.EndWait(); // one too many changes nothing
    EXPECT_FALSE(BusyCursor::Active());
    ASSERT_EQ(script_.Pauses().size(), 1u);
    EXPECT_EQ(script_.Pauses()[0], 100);
    EXPECT_EQ(script_.BusyPauses(), 1);

    ui_.Status("Connected");
    EXPECT_EQ(status_, "Connected");
}

} // namespace
