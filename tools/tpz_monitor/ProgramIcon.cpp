#include "ProgramIcon.h"

#include "res/tpz_monitor.xpm"

wxIcon ProgramIcon() { return wxIcon(tpz_monitor_xpm); }

wxBitmap ProgramBitmap() { return wxBitmap(tpz_monitor_xpm); }
