/*
 * Bitmap helpers that go through wxImage for pixel work: drawing into a fresh 24-bit bitmap,
 * mirroring, tinting and reading one pixel.
 */
#include "PictureKit.h"

#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace PictureKit {

wxBitmap Draw(int width, int height, const wxColour& background, const std::function<void(wxDC&)>& draw)
{
    // Sizes below 1 are raised to 1, so the bitmap is always valid.
    wxBitmap picture(std::max(width, 1), std::max(height, 1), 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    draw(dc);
    dc.SelectObject(wxNullBitmap);
    return picture;
}

wxBitmap Mirror(const wxBitmap& picture) { return wxBitmap(picture.ConvertToImage().Mirror(true)); }

wxBitmap Tint(const wxBitmap& picture, const wxColour& colour, double amount)
{
    amount = std::clamp(amount, 0.0, 1.0);
    wxImage image = picture.ConvertToImage();
    unsigned char* rgb = image.GetData();
    const unsigned char target[3] = {colour.Red(), colour.Green(), colour.Blue()};
    size_t bytes = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    for (size_t i = 0; i < bytes; ++i)
        rgb[i] = static_cast<unsigned char>(rgb[i] + (target[i % 3] - rgb[i]) * amount + 0.5);
    return wxBitmap(image);
}

wxColour PixelAt(const wxBitmap& picture, int x, int y)
{
    wxImage image = picture.ConvertToImage();
    // A point outside the picture gives wxNullColour, which a caller can test with IsOk.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return wxNullColour;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace PictureKit
