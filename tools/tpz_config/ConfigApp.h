#pragma once

#include "DialogApp.h"

namespace tpz_config {

class ConfigDlg;

// The application object of TpzConfig: "DEMO" at the end of the command
// line (any case) runs the program on built-in values without a unit; the
// edit password comes from the user's settings (kEditPasswordSetting).
class ConfigApp : public DialogApp {
public:
    // The edit password of settings. The password field turns what is typed
    // into upper case, so a value that holds a lower-case letter or a
    // character no key gives, or is empty, could never be matched and would
    // lock editing for good: such a value is reported (naming the setting and
    // its file) and the default is used.
    static std::string EditPassword(const SettingsStore& settings);

    ConfigApp() : DialogApp("TpzConfig") {}

protected:
    int RunMainDialog() override;
    void OnTerminationSignal() override;

private:
    bool demoMode_ = false;
    ConfigDlg* window_ = nullptr;
};

} // namespace tpz_config
