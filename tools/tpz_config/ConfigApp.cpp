#include "ConfigApp.h"

#include "CommandLine.h"
#include "ConfigDlg.h"
#include "Prompt.h"

namespace tpz_config {

namespace {

// The password field turns typed letters to upper case, so a setting with a
// lower-case letter, a character no key gives, or nothing at all could never
// be matched and would lock editing for good.
bool CanBeTyped(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < 0x20 || c > 0x7E || (c >= 'a' && c <= 'z'))
            return false;
    return true;
}

} // namespace

std::string ConfigApp::EditPassword(const SettingsStore& settings)
{
    if (!settings.Has(kEditPasswordSetting))
        return kDefaultEditPassword;
    const std::string value = settings.Get(kEditPasswordSetting);
    if (CanBeTyped(value))
        return value;
    Prompt::Message(std::string("The setting ") + kEditPasswordSetting + " in " + settings.Path()
                        + " cannot be typed in the password field, which turns letters to upper case.\n\n"
                          "The default edit password is used instead.",
                    Prompt::Buttons::Ok, Prompt::Icon::Warning);
    return kDefaultEditPassword;
}

int ConfigApp::RunMainDialog()
{
    demoMode_ = CommandLine::EndsWithWord(CommandLineText(), "DEMO");
    ConfigOptions options;
    options.demoMode = demoMode_;
    options.editPassword = EditPassword(Settings());

    ConfigDlg dialog(nullptr, options);
    window_ = &dialog;
    RunMainWindow(dialog);
    window_ = nullptr;
    return 0;
}

void ConfigApp::OnTerminationSignal()
{
    if (window_)
        window_->ShutDown();
}

} // namespace tpz_config
