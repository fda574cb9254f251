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
class DialogApp : public wxApp {
public:
    explicit DialogApp(std::string displayName);

    bool OnInit() override;
    int OnRun() override;

    const std::string& CommandLineText() const { return commandLine_; }
    SettingsStore& Settings() { return settings_; }

protected:
    // Builds and runs the main window; returns the program's exit code.
    virtual int RunMainDialog() = 0;

    // Run a main window as the application's top window until it ends;
    // its result.
    int RunMainWindow(TemplateDialog& dialog);
    int RunMainWindow(TemplateFrame& frame);

private:
    std::string displayName_;
    std::string commandLine_;
    SettingsStore settings_;
};
