/*
 * Builds both the icon and the bitmap from one XPM picture.
 */
#include "ProgramIcon.h"

#include "res/tpz_config.xpm"

namespace tpz_config {

wxIcon ProgramIcon() { return wxIcon(tpz_config_xpm); }

wxBitmap ProgramBitmap() { return wxBitmap(tpz_config_xpm); }

} // namespace tpz_config
