#include "TerminationSignals.h"

#include "GuiTestEnvironment.h"
#include "ProgressBox.h"
#include "Prompt.h"
#include "TemplateDialog.h"
#include "TemplateFrame.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

namespace {

// Counts the modal loops that run now and can act as one more opens.
class ModalLoops : public wxModalDialogHook {
public:
    ModalLoops() { Register(); }
    ~ModalLoops() override { Unregister(); }

    int open = 0;
    std::function<void()> onEnter;

protected:
    int Enter(wxDialog*) override
    {
        ++open;
        if (onEnter)
            onEnter();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --open; }
};

const DialogTemplate& MainTemplate()
{
    static const DialogTemplate t{1, "Main", 120, 60, 8, {}};
    return t;
}

enum class Up { MainWindow, ModalDialog, QuestionBox };

struct Case {
    const char* name;
    int signal;
    Up up;
    const char* expected;
};

// The program's flow as far as the case goes; the signal comes once the
// innermost window's loop is about to run. Reaching the end means the
// signal let the interrupted flow go on.
void RunFlow(const Case& c)
{
    ModalLoops loops;
    TerminationSignals::Install(
        [&loops] { std::fprintf(stderr, "exit path ran with %d modal loops up\n", loops.open); });
    const int signal = c.signal;
    if (c.up == Up::MainWindow) {
        TemplateFrame frame(MainTemplate(), MenuTemplate{1, {}});
        frame.CallAfter([signal] { std::raise(signal); });
        frame.Run();
    } else {
        const int innermost = c.up == Up::ModalDialog ? 1 : 2;
        loops.onEnter = [&loops, innermost, signal] {
            if (loops.open == innermost)
                std::raise(signal);
        };
        TemplateDialog dialog(nullptr, MainTemplate());
        if (c.up == Up::QuestionBox)
            dialog.CallAfter([] { Prompt::Message("Do you want to exit?", Prompt::Buttons::YesNo); });
        Prompt::RunModal(dialog);
    }
    std::fprintf(stderr, "the interrupted flow went on\n");
    std::exit(3);
}

class TerminationSignalsTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // The child starts afresh with its own toolkit and display connection.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// Each signal, with the main window alone, a modal dialog, or a question box
// over the dialog: the exit path runs inside the innermost loop and the
// process ends with status 0; nothing after the loop runs.
TEST_F(TerminationSignalsTest, EachSignalEndsThroughTheExitPathWithStatusZero)
{
    const Case cases[] = {
        {"SIGTERM, main window", SIGTERM, Up::MainWindow, "exit path ran with 0 modal loops up"},
        {"SIGTERM, modal dialog", SIGTERM, Up::ModalDialog, "exit path ran with 1 modal loops up"},
        {"SIGTERM, question box", SIGTERM, Up::QuestionBox, "exit path ran with 2 modal loops up"},
        {"SIGHUP, question box", SIGHUP, Up::QuestionBox, "exit path ran with 2 modal loops up"},
        {"SIGINT, modal dialog", SIGINT, Up::ModalDialog, "exit path ran with 1 modal loops up"},
        {"SIGINT, question box", SIGINT, Up::QuestionBox, "exit path ran with 2 modal loops up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(RunFlow(c), testing::ExitedWithCode(0), c.expected);
    }
}

// A transfer blocks the GUI thread and lets the progress box paint: the
// signal waits until the transfer is over and the loop runs again, so no
// configuration is cut half-way.
TEST_F(TerminationSignalsTest, AnOperationOnTheGuiThreadFinishesFirst)
{
    EXPECT_EXIT(
        {
            TerminationSignals::Install([] { std::fprintf(stderr, "exit path ran\n"); });
            {
                ProgressBox box("Installing Unit Configuration");
                std::raise(SIGTERM);
                // The request is queued before the transfer goes on.
                for (int waited = 0; waited < 20000 && !wxTheApp->HasPendingEvents(); ++waited)
                    wxMilliSleep(1);
                for (int step = 0; step <= 10; ++step)
                    box.Step(step, 10);
                std::fprintf(stderr, "the install finished\n");
            }
            // The queued request ends the process from the loop; 20 s is a
            // cap against hanging, and the wrong status fails the test.
            GuiTest::RunUntil([] { return false; });
            std::exit(3);
        },
        testing::ExitedWithCode(0), "the install finished\nexit path ran\n");
}

TEST_F(TerminationSignalsTest, UninstallGivesTheSignalsBack)
{
    ASSERT_TRUE(TerminationSignals::Install([] {}));
    EXPECT_TRUE(TerminationSignals::Installed());
    TerminationSignals::Uninstall();
    EXPECT_FALSE(TerminationSignals::Installed());
    EXPECT_EXIT(std::raise(SIGTERM), testing::KilledBySignal(SIGTERM), "");
}

} // namespace
