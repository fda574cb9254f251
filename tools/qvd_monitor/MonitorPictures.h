#pragma once

#include <vector>
#include <wx/bitmap.h>
#include <wx/icon.h>

namespace qvd_monitor {

// The pictures of QvdMonitor, drawn in code: the program icon (also the
// About box's picture) and the status images of the two lists, in the
// order of StatusImage (load, warning, alarm, idle, stale). The stale image
// is the shape's outline alone, empty inside, so it reads as no state
// beside the filled grey of idle.
wxIcon ProgramIcon();
wxBitmap ProgramBitmap();
// Discs for the breakers, squares for the subfeeds; 16 x 16.
std::vector<wxBitmap> BreakerImages();
std::vector<wxBitmap> SubfeedImages();

} // namespace qvd_monitor
