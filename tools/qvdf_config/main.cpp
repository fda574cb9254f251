/*
 * wxWidgets builds and runs qvdf_config::BasicApp as the program.
 */
#include "BasicApp.h"

wxIMPLEMENT_APP(qvdf_config::BasicApp);
