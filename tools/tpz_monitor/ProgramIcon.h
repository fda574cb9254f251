#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

// Icon 128 of the program (also the About box's picture).
wxIcon ProgramIcon();
wxBitmap ProgramBitmap();
