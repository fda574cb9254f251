// Windows larger than the work area: capped to it once initialised, their
// controls' area scrolls whole with its anchors, focus and the wheel scroll;
// windows that fit keep their size and get no scroll bars.
#include "TemplateDialog.h"
#include "TemplateFrame.h"

#include "DesktopStyle.h"
#include "GuiTestEnvironment.h"
#include "ScopedWorkArea.h"
#include "WindowCheck.h"

#include <algorithm>
#include <wx/scrolbar.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

enum : int { kFirst = 100, kMiddle = 101, kFar = 102, kWide = 103 };

// An edit at the top left, a label in the middle, an edit that stretches
// with the width and a button anchored to the bottom-right corner.
DialogTemplate Sized(int cx, int cy, bool resizable)
{
    return DialogTemplate{
        20,
        "Sized",
        cx,
        cy,
        8,
        {{K::Edit, kFirst, "", 4, 4, 60, 12},
         {K::Static, kMiddle, "Middle", cx / 2, cy / 2, 40, 8},
         {K::Edit, kWide, "", 4, cy / 2 + 16, std::min(cx - 8, 300), 12, 0, Anchor::kLeft | Anchor::kRight},
         {K::PushButton, kFar, "Far", cx - 50, cy - 18, 46, 14, 0, Anchor::kRight | Anchor::kBottom}},
        false,
        resizable};
}

int ShownBars(const TemplateWindow& window)
{
    int shown = 0;
    for (const wxWindow* child : window.ControlParent().GetChildren())
        shown += dynamic_cast<const wxScrollBar*>(child) && child->IsShown();
    return shown;
}

class WorkAreaFitTest : public GuiFixture {};

TEST_F(WorkAreaFitTest, ALargerWindowIsCappedAndItsControlsScroll)
{
    const wxRect work = DesktopStyle::WorkArea();
    const struct {
        const char* name;
        int cx, cy;
        bool resizable;
    } cases[] = {
        {"fits", 200, 100, false},
        {"tall", 200, 900, false},
        {"wide", 1300, 100, true},
        {"both", 1300, 900, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogTemplate tmpl = Sized(c.cx, c.cy, c.resizable);
        const wxSize laidOut = TemplateDialog::LaidOutSize(tmpl);
        const bool larger = laidOut.x > work.width || laidOut.y > work.height;
        TemplateDialog dialog(nullptr, tmpl);
        const size_t children = dialog.GetChildren().size();
        const wxRect far = dialog.Item(kFar)->GetRect();
        const wxRect wide = dialog.Item(kWide)->GetRect();
        EXPECT_EQ(dialog.GetClientSize(), laidOut) << "not capped before it is initialised";

        dialog.InitDialog();
        EXPECT_EQ(WindowCheck::WorkAreaFit(dialog), std::vector<std::string>());
        EXPECT_EQ(dialog.Scrolls(), larger);
        EXPECT_EQ(dialog.AreaSize(), laidOut) << "the controls keep the whole area";
        EXPECT_EQ(WindowCheck::ClippedControls(dialog), std::vector<std::string>());
        EXPECT_EQ(WindowCheck::OverlappingControls(dialog), std::vector<std::string>());
        if (!larger) {
            EXPECT_EQ(dialog.GetClientSize(), laidOut);
            EXPECT_EQ(dialog.GetChildren().size(), children) << "a window that fits gets no scroll bars";
            continue;
        }
        EXPECT_GE(ShownBars(dialog), 1);
        EXPECT_EQ(dialog.ScrollPosition(), wxPoint(0, 0));
        EXPECT_EQ(dialog.Item(kFar)->GetRect(), far) << "anchored to the area, not to the visible part";
        EXPECT_EQ(dialog.Item(kWide)->GetRect(), wide);
        EXPECT_FALSE(WindowCheck::InView(dialog, kFar));

        // Focus brings a control into view, the least scroll that shows it
        // whole: as the toolkit tells it (Tab), and through GotoControl.
        wxChildFocusEvent focus(dialog.Item(kFar));
        dialog.Item(kFar)->GetEventHandler()->ProcessEvent(focus);
        EXPECT_TRUE(WindowCheck::InView(dialog, kFar));
        EXPECT_EQ(dialog.Item(kFar)->GetPosition() + dialog.ScrollPosition(), far.GetPosition());
        EXPECT_TRUE(dialog.GotoControl(kFirst));
        EXPECT_TRUE(WindowCheck::InView(dialog, kFirst));
        EXPECT_LE(dialog.ScrollPosition().x, dialog.Units().X(4));
        EXPECT_LE(dialog.ScrollPosition().y, dialog.Units().Y(4));

        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = -120;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        const wxPoint before = dialog.ScrollPosition();
        dialog.ControlParent().ProcessWindowEvent(wheel);
        const wxPoint scrolled = dialog.ScrollPosition();
        EXPECT_GT(scrolled.x + scrolled.y, before.x + before.y) << "a notch down scrolls";
        EXPECT_EQ(dialog.Item(kFirst)->GetPosition(), wxPoint(dialog.Units().X(4), dialog.Units().Y(4)) - scrolled);

        // Dragging a bar's thumb moves the view along its direction.
        for (wxWindow* child : dialog.ControlParent().GetChildren())
            if (auto* bar = dynamic_cast<wxScrollBar*>(child); bar && bar->IsShown()) {
                wxScrollEvent drag(wxEVT_SCROLL_THUMBTRACK, bar->GetId(), 5,
                                   bar->IsVertical() ? wxVERTICAL : wxHORIZONTAL);
                drag.SetEventObject(bar);
                bar->GetEventHandler()->ProcessEvent(drag);
                EXPECT_EQ(bar->IsVertical() ? dialog.ScrollPosition().y : dialog.ScrollPosition().x, 5);
            }

        // Asked for a size that fits, the window takes it and stops scrolling.
        dialog.SetClientUnits(200, 100);
        EXPECT_FALSE(dialog.Scrolls());
        EXPECT_EQ(ShownBars(dialog), 0);
        EXPECT_EQ(dialog.ScrollPosition(), wxPoint(0, 0));
        EXPECT_EQ(dialog.GetClientSize(), wxSize(dialog.Units().X(200), dialog.Units().Y(100)));
        // Grown again past the work area, it is capped again.
        dialog.SetClientUnits(c.cx, c.cy);
        EXPECT_TRUE(dialog.Scrolls());
        EXPECT_EQ(dialog.AreaSize(), laidOut);
        EXPECT_EQ(WindowCheck::WorkAreaFit(dialog), std::vector<std::string>());
    }
}

// On a screen too narrow for a template at the desktop's font, the window
// is set in a smaller font, as far down as the template's own point size,
// and fits the width; only a template too wide even then scrolls sideways.
TEST_F(WorkAreaFitTest, ATemplateTooWideForTheScreenTakesASmallerFontFirst)
{
    const wxSize screen(1024, 768);
    const TemplateDialog desktop(nullptr, Sized(200, 100, false));
    const double desktopPoints = desktop.GetFont().GetFractionalPointSize();
    if (desktopPoints <= 8)
        GTEST_SKIP() << "the desktop's font is no larger than the templates' 8 points";
    // A twentieth wider than the screen at the desktop's font.
    const int slightlyWide = int(screen.x * 1.05 * 4 / desktop.Units().BaseX());
    ScopedWorkArea small(screen);
    const struct {
        const char* name;
        int cx;
        bool smallerFont, sideways;
    } cases[] = {
        {"fits", 200, false, false}, {"slightly wide", slightlyWide, true, false}, {"far too wide", 1300, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateDialog dialog(nullptr, Sized(c.cx, 100, false));
        dialog.InitDialog();
        const double points = dialog.GetFont().GetFractionalPointSize();
        EXPECT_EQ(points < desktopPoints, c.smallerFont) << points;
        EXPECT_GE(points, 8.0);
        EXPECT_EQ(dialog.Item(kFirst)->GetFont().GetFractionalPointSize(), points) << "the controls share the font";
        EXPECT_EQ(WindowCheck::SidewaysScrolling(dialog).empty(), !c.sideways);
        EXPECT_EQ(WindowCheck::WorkAreaFit(dialog), std::vector<std::string>());
        EXPECT_EQ(WindowCheck::ClippedControls(dialog), std::vector<std::string>());
        EXPECT_EQ(WindowCheck::UnreachableControls(dialog), std::vector<std::string>());
    }
}

// A window whose template sets a least height gives up height on a low
// screen, its anchored controls following, rather than scroll; only below
// that height does it scroll.
TEST_F(WorkAreaFitTest, AWindowWithALeastHeightIsShortenedBeforeItScrolls)
{
    const wxSize screen(1024, 768);
    ScopedWorkArea small(screen);
    const struct {
        const char* name;
        int leastCy;
        bool scrolls;
    } cases[] = {{"room for the least height", 200, false}, {"least height taller than the screen", 800, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An edit at the top, a text box that takes what the height gives
        // and a button at the bottom.
        DialogTemplate tmpl{
            22,
            "Tall",
            200,
            900,
            8,
            {{K::Edit, kFirst, "", 4, 4, 60, 12},
             {K::Edit, kWide, "", 4, 20, 192, 858, kMultiLine, Anchor::kLeft | Anchor::kTop | Anchor::kBottom},
             {K::PushButton, kFar, "Far", 150, 882, 46, 14, 0, Anchor::kRight | Anchor::kBottom}}};
        tmpl.minCy = c.leastCy;
        TemplateDialog dialog(nullptr, tmpl);
        dialog.InitDialog();
        EXPECT_EQ(dialog.Scrolls(), c.scrolls);
        EXPECT_EQ(WindowCheck::WorkAreaFit(dialog), std::vector<std::string>());
        if (c.scrolls) {
            EXPECT_EQ(dialog.AreaSize().y, dialog.Units().Y(c.leastCy));
            continue;
        }
        EXPECT_EQ(dialog.GetSize().y, screen.y);
        // The button anchored to the bottom stays at the bottom edge.
        const wxRect far = dialog.Item(kFar)->GetRect();
        EXPECT_EQ(dialog.GetClientSize().y - far.GetBottom(),
                  dialog.Units().Y(900) - dialog.Units().Rect(150, 882, 46, 14).GetBottom());
        EXPECT_EQ(WindowCheck::UnreachableControls(dialog), std::vector<std::string>());
    }
}

TEST_F(WorkAreaFitTest, AFrameScrollsItsControlPanel)
{
    const wxRect work = DesktopStyle::WorkArea();
    static const MenuTemplate menu{30, {MenuItemTemplate::Popup("&File", {MenuItemTemplate::Command(40, "E&xit")})}};
    auto* frame = new TemplateFrame(Sized(200, 900, true), menu);
    const wxSize laidOut = frame->LaidOutClientSize();
    if (laidOut.y <= work.height) {
        frame->Destroy();
        GTEST_SKIP() << "the work area is taller than " << laidOut.y << " px";
    }
    frame->InitDialog();
    EXPECT_EQ(WindowCheck::WorkAreaFit(*frame), std::vector<std::string>());
    EXPECT_TRUE(frame->Scrolls());
    EXPECT_EQ(frame->AreaSize(), laidOut);
    EXPECT_TRUE(frame->ScrollIntoView(kFar));
    EXPECT_TRUE(WindowCheck::InView(*frame, kFar));
    EXPECT_FALSE(frame->ScrollIntoView(999));
    frame->Destroy();
}

TEST_F(WorkAreaFitTest, OverlappingControlsAllowsGroupsToHoldControlsOnly)
{
    const DialogTemplate t{21,
                           "Overlaps",
                           200,
                           120,
                           8,
                           {{K::GroupBox, kIdStatic, "Group", 4, 4, 100, 50},
                            {K::Static, 110, "Inside", 10, 16, 40, 8},
                            {K::Static, 111, "Across", 80, 30, 40, 8},
                            {K::Static, 112, "Under", 120, 80, 40, 8},
                            {K::PushButton, 113, "Over", 130, 78, 40, 14},
                            {K::Static, 114, "Hidden", 130, 80, 40, 8, kHidden}}};
    TemplateDialog dialog(nullptr, t);
    const auto found = WindowCheck::OverlappingControls(dialog);
    ASSERT_EQ(found.size(), 2u) << ::testing::PrintToString(found);
    EXPECT_NE(found[0].find("\"Group\": overlaps 111 \"Across\""), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("\"Under\": overlaps 113 \"Over\""), std::string::npos) << found[1];
}

} // namespace
