#include "MonitorApp.h"

// Names MonitorApp as the wxWidgets application class and supplies the program's entry point.
wxIMPLEMENT_APP(qvd_monitor::MonitorApp);
