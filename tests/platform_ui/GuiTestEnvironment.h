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
// Runs the event loop for about ms milliseconds: for a test that gives a
// fault time to show, never to wait for something to have happened.
void RunFor(int ms);
// Returns once the X server has handled every request sent so far (the
// input simulator's included) and the toolkit every event that came of
// them and whatever those posted: after it, a real click or key has had
// its whole effect, however busy the machine.
void Settle();
// Settles, then waits out the desktop's double-click time, so that the
// next press is a click of its own.
void WaitPastDoubleClickTime();
// Runs the loop until the top-level window is on the screen (mapped and
// viewable on the X server) and two frames have laid it out and drawn it,
// settled after each; false if it never got there.
bool WaitShown(wxWindow& top);
// Destroys a top-level window and runs the loop until it is deleted and
// gone from the screen; false if it was still not deleted at the cap.
bool DestroyAndSettle(wxWindow* top);
// Moves the pointer onto the middle of the window and clicks it, through
// the X server as a user's mouse would; returns settled.
void ClickOn(wxWindow& window);
// Types text through the X server's keyboard into the focused window;
// returns settled.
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
