#include "ConfigApp.h"

#include "CommandLine.h"
#include "ConfigDlg.h"
#include "Prompt.h"

namespace {

bool IsFourUpperCaseLetters(const std::string& text)
{
    if (text.size() != 4)
        return false;
    for (char c : text)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

} // namespace

std::string ConfigApp::EditPassword(const SettingsStore& settings)
{
    if (!settings.Has(kPasswordSetting))
        return ConfigOptions::kDefaultPassword;
    const std::string value = settings.Get(kPasswordSetting);
    if (IsFourUpperCaseLetters(value))
        return value;
    Prompt::Message(std::string("The setting ") + kPasswordSetting + " in " + settings.Path()
                        + " is not four upper-case letters, so the password field could never match it.\n\n"
                          "The default edit password is used instead.",
                    Prompt::Buttons::Ok, Prompt::Icon::Warning);
    return ConfigOptions::kDefaultPassword;
}

int ConfigApp::RunMainDialog()
{
    demoMode_ = CommandLine::EndsWithWord(CommandLineText(), "DEMO");
    ConfigOptions options;
    options.demoMode = demoMode_;
    options.editPassword = EditPassword(Settings());

    ConfigDlg dialog(nullptr, options);
    SetTopWindow(&dialog);
    dialog.ShowModal();
    SetTopWindow(nullptr);
    return 0;
}
