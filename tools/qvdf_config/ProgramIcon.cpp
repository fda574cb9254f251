/*
 * Makes an icon and a bitmap from the same built-in XPM picture.
 */
#include "ProgramIcon.h"

#include "res/qvdf_config.xpm"

namespace qvdf_config {

wxIcon ProgramIcon() { return wxIcon(qvdf_config_xpm); }

wxBitmap ProgramBitmap() { return wxBitmap(qvdf_config_xpm); }

} // namespace qvdf_config
