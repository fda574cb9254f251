#include "ConfigApp.h"

#include "CommandLine.h"
#include "ConfigDlg.h"

int ConfigApp::RunMainDialog()
{
    demoMode_ = CommandLine::EndsWithWord(CommandLineText(), "DEMO");
    ConfigOptions options;
    options.demoMode = demoMode_;
    options.editPassword = Settings().Get(kPasswordSetting, ConfigOptions::kDefaultPassword);

    ConfigDlg dialog(nullptr, options);
    RunMainWindow(dialog);
    return 0;
}
