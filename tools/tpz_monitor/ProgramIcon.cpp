/*
 * Makes both the icon and the bitmap from one embedded XPM image.
 */
#include "ProgramIcon.h"

#include "res/tpz_monitor.xpm"

namespace tpz_monitor {

wxIcon ProgramIcon() { return wxIcon(tpz_monitor_xpm); }

wxBitmap ProgramBitmap() { return wxBitmap(tpz_monitor_xpm); }

} // namespace tpz_monitor
