#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>

class wxWindow;

// Starts the toolkit once for a GUI test program (an X display is needed;
// run under xvfb-run). Without a display every GUI test skips itself.
namespace GuiTest {

bool DisplayAvailable();

// Runs the toolkit's event loop until done() holds or maxMs have passed
// (a cap against hanging, not a timing check: wide enough for a loaded
// two-core machine under the sanitizers); returns done().
bool RunUntil(const std::function<bool()>& done, int maxMs = 20000);
// Runs the event loop for about ms milliseconds.
void RunFor(int ms);
// Moves the pointer onto the middle of the window and clicks it, through
// the X server as a user's mouse would.
void ClickOn(wxWindow& window);
// Types text through the X server's keyboard into the focused window.
void TypeKeys(const std::string& text);
void PressKey(int keyCode);

} // namespace GuiTest

// Base of the dialog tests: skips without a display, and checks that the
// test left no prompt unanswered.
class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiTest::DisplayAvailable())
            GTEST_SKIP() << "no display (run under xvfb-run)";
    }
};

// Reports prompt-script failures into the running test.
#define PROMPT_FAILURES [](const std::string& what) { ADD_FAILURE() << what; }
