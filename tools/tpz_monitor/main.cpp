/*
 * Hands MonitorApp to wxWidgets as the application it creates and runs.
 */
#include "MonitorApp.h"

wxIMPLEMENT_APP(tpz_monitor::MonitorApp);
