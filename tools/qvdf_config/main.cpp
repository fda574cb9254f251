#include "BasicApp.h"

wxIMPLEMENT_APP(BasicApp);
