/*
 * Measures a font's dialog base units on a window and turns template coordinates into pixels,
 * stretched by the scale set with SetScale.
 */
#include "DialogUnits.h"

#include <cmath>
#include <wx/dcclient.h>
#include <wx/window.h>

DialogUnits DialogUnits::ForFont(wxWindow& window, const wxFont& font)
{
    wxClientDC dc(&window);
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
    // The same rounding as the Windows dialog manager's average width.
    double baseX = double((width / 26 + 1) / 2);
    if (baseX <= 0 || height <= 0)
        return DialogUnits();
    return DialogUnits(baseX, double(height));
}

int DialogUnits::X(int units) const { return int(std::lround(units * baseX_ * scaleX_ / 4.0)); }

int DialogUnits::Y(int units) const { return int(std::lround(units * baseY_ * scaleY_ / 8.0)); }

int DialogUnits::UnitsY(int pixels) const { return int(std::ceil(pixels / (baseY_ * scaleY_ / 8.0))); }

wxRect DialogUnits::Rect(int x, int y, int cx, int cy) const
{
    // Both edges are converted and then subtracted, so neighbouring controls stay flush with no
    // gap from rounding the width on its own.
    int left = X(x), top = Y(y);
    return wxRect(left, top, X(x + cx) - left, Y(y + cy) - top);
}
