#pragma once

#include "DialogApp.h"

// The application object of TpzConfig: "DEMO" at the end of the command
// line (any case) runs the program on built-in values without a unit; the
// edit password comes from the user's settings ("TpzConfig.EditPassword").
class ConfigApp : public DialogApp {
public:
    static constexpr const char* kPasswordSetting = "TpzConfig.EditPassword";

    ConfigApp() : DialogApp("TpzConfig") {}

    bool DemoMode() const { return demoMode_; }

protected:
    int RunMainDialog() override;

private:
    bool demoMode_ = false;
};
