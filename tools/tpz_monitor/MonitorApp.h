#pragma once

#include "DialogApp.h"

// The application object of TpzMonitor: "SERVICE" at the end of the command
// line (any case) offers the CPLD service panel.
class MonitorApp : public DialogApp {
public:
    MonitorApp() : DialogApp("TpzMonitor") {}

    bool ServiceMode() const { return serviceMode_; }

protected:
    int RunMainDialog() override;

private:
    bool serviceMode_ = false;
};
