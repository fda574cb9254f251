/*
 * Draws the slot pictures for one map layout size in code and keeps every variant, so drawing the
 * map only picks a ready bitmap. The constructor builds sixteen bitmaps: index 0 is the filler
 * plate and indexes 1 to 3 are breakers of that many poles, each plain and mirrored, and each of
 * those also tinted towards yellow by 0.4. Get uses the SlotPicture's integer value as the first
 * index, so only values 0 to 3 address the table, with 0 meaning the filler.
 */
#include "SlotPictures.h"

#include "PictureKit.h"

#include <wx/dc.h>

namespace qvdf_config {

namespace {

const wxColour kPlate(150, 150, 150);
const wxColour kPlateEdge(100, 100, 100);
const wxColour kBody(45, 45, 45);
const wxColour kBodyEdge(20, 20, 20);
const wxColour kHandle(235, 235, 235);
const wxColour kLabel(200, 40, 40);
const wxColour kHoverTint(255, 255, 0);
constexpr double kHoverAmount = 0.4;

// Filled and outlined in the edge colour.
void Box(wxDC& dc, int left, int top, int width, int height, const wxColour& fill, const wxColour& edge)
{
    dc.SetPen(wxPen(edge));
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(left, top, width, height);
}

// Filled with no outline.
void Bar(wxDC& dc, int left, int top, int width, int height, const wxColour& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(left, top, width, height);
}

wxBitmap Filler(const MapLayoutSize& size)
{
    // The filler is one slot high.
    return PictureKit::Draw(size.pictureWidth, size.slotHeight, kPlate,
                            [&](wxDC& dc) { Box(dc, 0, 0, size.pictureWidth, size.slotHeight, kPlate, kPlateEdge); });
}

// The handles sit towards the left (the panel's centre for the left
// column), the rating labels towards the right; a tie bar joins the
// handles of a breaker of several poles.
wxBitmap Breaker(const MapLayoutSize& size, int poles)
{
    // Example with width 100 and slot height 20 for two poles: the picture is 40 high, the handle
    // bars run from x 12 to 40 and the labels from x 60 to 88, each bar 8 high and starting 6
    // pixels into its slot.
    const int w = size.pictureWidth, sh = size.slotHeight, h = poles * sh;
    return PictureKit::Draw(w, h, kBody, [&](wxDC& dc) {
        Box(dc, 0, 0, w, h, kBody, kBodyEdge);
        const int handleLeft = w * 12 / 100, handleWidth = w * 28 / 100;
        const int labelLeft = w * 60 / 100, labelWidth = w * 28 / 100;
        const int top = sh * 3 / 10, height = sh * 4 / 10;
        for (int k = 0; k < poles; ++k) {
            Bar(dc, handleLeft, k * sh + top, handleWidth, height, kHandle);
            Bar(dc, labelLeft, k * sh + top, labelWidth, height, kLabel);
        }
        if (poles > 1)
            Bar(dc, w * 24 / 100, top, w * 4 / 100, (poles - 1) * sh + height, kHandle);
    });
}

} // namespace

SlotPictures::SlotPictures(const MapLayoutSize& size)
{
    for (int p = 0; p < 4; ++p) {
        // p is the pole count, and 0 means the filler.
        wxBitmap plain = p == 0 ? Filler(size) : Breaker(size, p);
        wxBitmap mirrored = PictureKit::Mirror(plain);
        pictures_[p][0][0] = plain;
        pictures_[p][0][1] = PictureKit::Tint(plain, kHoverTint, kHoverAmount);
        pictures_[p][1][0] = mirrored;
        pictures_[p][1][1] = PictureKit::Tint(mirrored, kHoverTint, kHoverAmount);
    }
}

const wxBitmap& SlotPictures::Get(SlotPicture picture, bool mirrored, bool tinted) const
{
    return pictures_[static_cast<int>(picture)][mirrored ? 1 : 0][tinted ? 1 : 0];
}

} // namespace qvdf_config
