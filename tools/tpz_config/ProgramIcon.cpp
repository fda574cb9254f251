#include "ProgramIcon.h"

#include "res/tpz_config.xpm"

wxIcon ProgramIcon() { return wxIcon(tpz_config_xpm); }

wxBitmap ProgramBitmap() { return wxBitmap(tpz_config_xpm); }
