#pragma once

#include "SettingsStore.h"

#include <string>
#include <wx/app.h>

// The application object of a dialog program: it starts the toolkit, loads
// the user's settings (and with them the COM port overrides), keeps the
// command line as the programs read it, then runs the main dialog and ends
// the program when that dialog ends.
class DialogApp : public wxApp {
public:
    explicit DialogApp(std::string displayName);

    bool OnInit() override;
    int OnRun() override;

    const std::string& CommandLineText() const { return commandLine_; }
    SettingsStore& Settings() { return settings_; }

protected:
    // Builds and runs the main dialog; returns the program's exit code.
    virtual int RunMainDialog() = 0;

private:
    std::string displayName_;
    std::string commandLine_;
    SettingsStore settings_;
};
