/*
 * Tests PictureKit's Draw, Mirror and Tint on one small sample bitmap, reading single pixels back
 * with PixelAt.
 */
#include "PictureKit.h"

#include "GuiTestEnvironment.h"

#include <wx/dc.h>

namespace {

using PictureKitTest = GuiFixture;

// 6 x 4, white, with a red 2 x 4 band at the left and a blue pixel at (3, 1).
wxBitmap Sample()
{
    // Draw fills the bitmap with the background first and then runs the callback on it.
    return PictureKit::Draw(6, 4, *wxWHITE, [](wxDC& dc) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxRED_BRUSH);
        dc.DrawRectangle(0, 0, 2, 4);
        dc.SetPen(*wxBLUE_PEN);
        dc.DrawPoint(3, 1);
    });
}

TEST_F(PictureKitTest, DrawFillsThenDraws)
{
    wxBitmap picture = Sample();
    EXPECT_EQ(picture.GetSize(), wxSize(6, 4));
    const struct {
        int x, y;
        wxColour colour;
    } cases[] = {{0, 0, *wxRED}, {1, 3, *wxRED}, {2, 0, *wxWHITE}, {3, 1, *wxBLUE}, {5, 3, *wxWHITE}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureKit::PixelAt(picture, c.x, c.y), c.colour) << c.x << "," << c.y;
    // x 6 is one past the last column of a 6-wide bitmap, so PixelAt returns an invalid colour.
    EXPECT_FALSE(PictureKit::PixelAt(picture, 6, 0).IsOk());
}

TEST_F(PictureKitTest, MirrorSwapsLeftAndRight)
{
    // Mirroring maps x to 5 - x: the red band 0..1 moves to 4..5 and the blue pixel (3, 1) to (2,
    // 1).
    wxBitmap mirrored = PictureKit::Mirror(Sample());
    EXPECT_EQ(mirrored.GetSize(), wxSize(6, 4));
    const struct {
        int x, y;
        wxColour colour;
    } cases[] = {{5, 0, *wxRED}, {4, 3, *wxRED}, {3, 0, *wxWHITE}, {2, 1, *wxBLUE}, {3, 1, *wxWHITE}, {0, 0, *wxWHITE}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureKit::PixelAt(mirrored, c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(PictureKitTest, TintMovesEveryPixelTowardTheColour)
{
    const wxColour yellow(255, 255, 0);
    const struct {
        double amount;
        wxColour white, red; // what a white and a red pixel become
    } cases[] = {
        {0.0, *wxWHITE, *wxRED},  {1.0, yellow, yellow}, {0.5, wxColour(255, 255, 128), wxColour(255, 128, 0)},
        {-1.0, *wxWHITE, *wxRED}, // out of range: clamped
        {2.0, yellow, yellow},
    };
    for (const auto& c : cases) {
        wxBitmap tinted = PictureKit::Tint(Sample(), yellow, c.amount);
        EXPECT_EQ(PictureKit::PixelAt(tinted, 4, 2), c.white) << c.amount;
        EXPECT_EQ(PictureKit::PixelAt(tinted, 0, 0), c.red) << c.amount;
    }
}

} // namespace
