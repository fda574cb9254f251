#include "ConfigApp.h"

wxIMPLEMENT_APP(ConfigApp);
