/*
 * Starts a dialog program on top of wxApp. OnInit names the application, styles the desktop,
 * rebuilds the raw command line, loads the settings with their COM port overrides and hooks the
 * termination signals. OnRun then hands over to the derived class's RunMainDialog, and OnExit
 * unhooks the signals.
 */
#include "DialogApp.h"

#include "ComPortSettings.h"
#include "CommandLine.h"
#include "DesktopStyle.h"
#include "TemplateDialog.h"
#include "TemplateFrame.h"
#include "TerminationSignals.h"

#include <cstdio>
#include <vector>
#include <wx/image.h>

DialogApp::DialogApp(std::string displayName) : displayName_(std::move(displayName)) {}

bool DialogApp::OnInit()
{
    // The programs take their words from the raw command line, so the
    // toolkit's own option parser stays out of the way.
    SetAppName(wxString::FromUTF8(displayName_));
    SetAppDisplayName(wxString::FromUTF8(displayName_));
    wxInitAllImageHandlers();
    DesktopStyle::Apply();

    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i].utf8_string());
    // The C strings point into args, so args must outlive the Join call.
    std::vector<const char*> raw;
    for (const auto& arg : args)
        raw.push_back(arg.c_str());
    commandLine_ = CommandLine::Join(int(raw.size()), raw.data());

    if (!settings_.Load())
        std::fprintf(stderr, "%s: settings not read, the defaults are used: %s\n", displayName_.c_str(),
                     settings_.LastError().c_str());
    ComPortSettings::Apply(settings_);
    TerminationSignals::Install([this] { OnTerminationSignal(); });
    return true;
}

int DialogApp::OnRun() { return RunMainDialog(); }

int DialogApp::OnExit()
{
    TerminationSignals::Uninstall();
    return wxApp::OnExit();
}

int DialogApp::RunMainWindow(TemplateDialog& dialog)
{
    // Setting the top window back to nullptr after the run keeps the application from holding on
    // to a window that has ended.
    SetTopWindow(&dialog);
    int result = dialog.ShowModal();
    SetTopWindow(nullptr);
    return result;
}

int DialogApp::RunMainWindow(TemplateFrame& frame)
{
    SetTopWindow(&frame);
    int result = frame.Run();
    SetTopWindow(nullptr);
    return result;
}
