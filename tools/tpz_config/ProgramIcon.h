#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

namespace tpz_config {

// Icon 128 of the program (also the About box's picture).
wxIcon ProgramIcon();
wxBitmap ProgramBitmap();

} // namespace tpz_config
