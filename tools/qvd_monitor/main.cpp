#include "MonitorApp.h"

wxIMPLEMENT_APP(MonitorApp);
