#include "ProgramIcon.h"

#include "res/qvdf_config.xpm"

wxIcon ProgramIcon() { return wxIcon(qvdf_config_xpm); }

wxBitmap ProgramBitmap() { return wxBitmap(qvdf_config_xpm); }
