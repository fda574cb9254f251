#pragma once

#include <functional>

// Ends a dialog program cleanly when the desktop or a terminal asks it to
// (SIGTERM, SIGHUP, SIGINT), instead of the signal's default death.
//
// The signal handler only writes the signal's number to a pipe. A small
// thread reads the pipe and queues a thread-category event for the GUI
// thread, so the exit path runs from the GUI thread's event loop, whichever
// loop runs: the main window's, a modal dialog's or a message box's. A unit
// operation or a file command on the GUI thread runs no event loop (the
// progress box's paint-only yield delivers no queued event), so an install
// or a save finishes first.
//
// After the exit path returns, the process ends at once with status 0
// (status 1 when the exit path threw), without returning into the flow the
// signal interrupted: that flow would go on into new dialogs or unit
// requests. Later signals while the exit path runs are ignored.
class TerminationSignals {
public:
    // Installs the handlers and the watcher thread; exitPath runs on the
    // GUI thread and must not ask the user anything. False (with the reason
    // on standard error) when the pipe or a handler could not be set up.
    // GUI thread only; a second Install replaces the exit path.
    static bool Install(std::function<void()> exitPath);
    // Gives the signals their previous handling back and ends the thread.
    static void Uninstall();
    static bool Installed();
};
