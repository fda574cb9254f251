#pragma once

#include "SettingsStore.h"

#include <string>
#include <wx/app.h>

class TemplateDialog;
class TemplateFrame;

// The application object of a dialog program: it starts the toolkit, loads
// the user's settings (and with them the COM port overrides), keeps the
// command line as the programs read it, then runs the main window (a dialog
// or a frame with a menu bar) and ends the program when that window ends.
// SIGTERM, SIGHUP and SIGINT end it through OnTerminationSignal and then
// with status 0 (see TerminationSignals), also while a modal dialog or a
// message box is up.
class DialogApp : public wxApp {
public:
    explicit DialogApp(std::string displayName);

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    const std::string& CommandLineText() const { return commandLine_; }
    SettingsStore& Settings() { return settings_; }

protected:
    // Builds and runs the main window; returns the program's exit code.
    virtual int RunMainDialog() = 0;
    // The program's exit path when a termination signal came: what its
    // main window's way out does after the user said Yes (stop and join the
    // worker, close the port), without any question. Runs on the GUI thread
    // from whichever event loop runs; the process ends right after it, so it
    // neither ends the window nor returns into the interrupted flow.
    virtual void OnTerminationSignal() = 0;

    // Run a main window as the application's top window until it ends;
    // its result.
    int RunMainWindow(TemplateDialog& dialog);
    int RunMainWindow(TemplateFrame& frame);

private:
    std::string displayName_;
    std::string commandLine_;
    SettingsStore settings_;
};
