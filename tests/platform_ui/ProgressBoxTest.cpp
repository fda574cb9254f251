/*
 * Checks that a ProgressBox paints every step while the GUI thread blocks with no event loop
 * running, and repaints at once when its title changes. It also checks that the box disables other
 * windows while it exists. Those windows stay disabled after Hide and are enabled again only when
 * the box is destroyed.
 */
#include "ProgressBox.h"

#include "GuiTestEnvironment.h"
#include "TemplateDialog.h"

#include <wx/dialog.h>
#include <wx/utils.h>

namespace {

class ProgressBoxTest : public GuiFixture {};

// A transfer blocks the GUI thread: no event loop runs between the steps,
// yet every step reaches the screen.
TEST_F(ProgressBoxTest, RepaintsDuringABlockingLoop)
{
    ProgressBox box("Extracting Unit Configuration");
    EXPECT_TRUE(box.IsShown());
    // The loop takes done from 0 through 10 inclusive, which is eleven steps, and each step must
    // be painted before the next.
    for (int done = 0; done <= 10; ++done) {
        box.Step(done, 10);
        wxMilliSleep(20); // the transfer's work, blocking
        EXPECT_EQ(box.PaintedPosition(), done);
    }
    // Eleven steps give at least eleven paints; more are allowed, since the box may also paint on
    // its own.
    EXPECT_GE(box.Paints(), 11);
    EXPECT_EQ(box.Range(), 10);

    // The paint count is taken before the title change, so the GT check below proves the new title
    // caused an extra paint.
    int paints = box.Paints();
    box.SetTitle("Committing...");
    box.SetPosition(0);
    EXPECT_EQ(box.Title(), "Committing...");
    EXPECT_GT(box.Paints(), paints) << "a new title is painted at once";
    EXPECT_EQ(box.PaintedPosition(), 0);
}

TEST_F(ProgressBoxTest, OtherWindowsTakeNoInputWhileItIsUp)
{
    TemplateDialog dialog(nullptr, DialogTemplate{1, "Main", 100, 40, 8, {}});
    dialog.Show();
    {
        ProgressBox box;
        EXPECT_FALSE(dialog.IsEnabled());
        EXPECT_TRUE(box.Window().IsEnabled());
        box.Hide();
        EXPECT_FALSE(box.IsShown());
        // Hiding is not enough to release the other windows; they stay disabled until the box
        // leaves scope.
        EXPECT_FALSE(dialog.IsEnabled()) << "a message box may follow; the blocked window still waits";
    }
    // The box's destructor has run at the closing brace, and that is what re-enables the dialog.
    EXPECT_TRUE(dialog.IsEnabled());
    dialog.Hide();
}

} // namespace
