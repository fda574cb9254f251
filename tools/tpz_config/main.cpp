/*
 * wxIMPLEMENT_APP makes ConfigApp the application and supplies the program's entry point.
 */
#include "ConfigApp.h"

wxIMPLEMENT_APP(tpz_config::ConfigApp);
