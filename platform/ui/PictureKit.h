#pragma once

#include <functional>
#include <wx/bitmap.h>
#include <wx/colour.h>

class wxDC;

// Pictures made in code, where a program would otherwise load a picture
// resource: draw one, mirror it, tint it.
namespace PictureKit {

// A width x height picture filled with background, then drawn by draw.
wxBitmap Draw(int width, int height, const wxColour& background, const std::function<void(wxDC&)>& draw);
// The picture mirrored left to right.
wxBitmap Mirror(const wxBitmap& picture);
// Every pixel moved toward colour by amount (0: unchanged, 1: all colour).
wxBitmap Tint(const wxBitmap& picture, const wxColour& colour, double amount);
// The colour of one pixel (tests and hit checks).
wxColour PixelAt(const wxBitmap& picture, int x, int y);

} // namespace PictureKit
