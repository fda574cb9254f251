// Progress bars, separator lines, the check box styles and the click
// notices of statics and pictures.
#include "ControlDriver.h"
#include "DialogDriver.h"
#include "DisplayCheckBox.h"
#include "GuiTestEnvironment.h"
#include "PictureKit.h"
#include "TemplateDialog.h"
#include "WindowCheck.h"

#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

// Ids count up from 10: kLineH is 11, kAuto 13 and kPlainPicture 20. The template, the
// constructor's handler list and every test use these same names, so they must stay in step.
enum : int {
    kProgress = 10,
    kLineH,
    kLineV,
    kAuto,
    kLeftAuto,
    kShow,
    kLeftShow,
    kNotifyLabel,
    kPlainLabel,
    kNotifyPicture,
    kPlainPicture,
};

// A dialog built from the fixed template below. It records the id of each click and double click
// it is told of, in arrival order, for the six ids bound in the constructor.
class Controls : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        // A function-local static, built once on first use and shared by every Controls. The lines
        // are 120 by 1 and 1 by 40, which LinesRunTheWayTheTemplateSays checks. The text-left and
        // display-only styles, alone and combined, give the four check-box cases.
        static const DialogTemplate t{9,
                                      "Controls",
                                      200,
                                      120,
                                      8,
                                      {{K::ProgressBar, kProgress, "", 4, 4, 120, 10},
                                       {K::HorzLine, kLineH, "", 4, 18, 120, 1},
                                       {K::VertLine, kLineV, "", 130, 4, 1, 40},
                                       {K::CheckBox, kAuto, "Auto", 4, 24, 60, 10},
                                       {K::CheckBox, kLeftAuto, "Left", 66, 24, 60, 10, kTextLeft},
                                       {K::CheckBox, kShow, "Shown", 4, 36, 60, 10, kDisplayOnly},
                                       {K::CheckBox, kLeftShow, "Both", 66, 36, 60, 10, kDisplayOnly | kTextLeft},
                                       {K::Static, kNotifyLabel, "Tell", 4, 50, 40, 8, kNotify},
                                       {K::Static, kPlainLabel, "Quiet", 50, 50, 40, 8},
                                       {K::Picture, kNotifyPicture, "", 4, 62, 20, 20, kNotify},
                                       {K::Picture, kPlainPicture, "", 30, 62, 20, 20}}};
        return t;
    }

    // Handlers are bound only for the ids listed below. Both text-left boxes are left out, so
    // clicks on them never reach the lists. The plain static and picture are bound, so their
    // absence from the lists shows that no notice was sent.
    Controls() : TemplateDialog(nullptr, Tmpl())
    {
        for (int id : {kAuto, kShow, kNotifyLabel, kPlainLabel, kNotifyPicture, kPlainPicture}) {
            OnClicked(id, [this, id] { clicks.push_back(id); });
            OnDoubleClicked(id, [this, id] { doubleClicks.push_back(id); });
        }
    }

    // Tests compare whole vectors, so order and repeats both count. For example, two clicks on
    // kShow must give {kShow, kShow}.
    std::vector<int> clicks, doubleClicks;
};

// SetUp creates the dialog only when the fixture is not skipped. TearDown calls Destroy, which
// lets the toolkit delete the top-level window later, rather than deleting it directly.
class ControlsTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        if (!IsSkipped())
            dialog = new Controls;
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp skipped, so this check keeps TearDown from touching
        // a dialog that was never made.
        if (dialog)
            dialog->Destroy();
    }
    Controls* dialog = nullptr;
};

// A new bar is expected at range 100 and value 0. Setting 672 and then 336 checks that values past
// the default range are kept as given.
TEST_F(ControlsTest, ProgressBarTakesRangeAndPosition)
{
    auto* bar = dialog->ItemAs<wxGauge>(kProgress);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRange(), 100);
    EXPECT_EQ(bar->GetValue(), 0);
    bar->SetRange(672);
    bar->SetValue(336);
    EXPECT_EQ(bar->GetRange(), 672);
    EXPECT_EQ(bar->GetValue(), 336);
}

TEST_F(ControlsTest, LinesRunTheWayTheTemplateSays)
{
    auto* horz = dialog->ItemAs<wxStaticLine>(kLineH);
    auto* vert = dialog->ItemAs<wxStaticLine>(kLineV);
    ASSERT_TRUE(horz && vert);
    EXPECT_FALSE(horz->IsVertical());
    EXPECT_TRUE(vert->IsVertical());
    // Orientation alone could hold for a square line, so the size check confirms the long side
    // follows the template.
    EXPECT_GT(horz->GetSize().x, horz->GetSize().y);
    EXPECT_GT(vert->GetSize().y, vert->GetSize().x);
}

// A text-left box is expected to be laid out right to left. Streaming c.id names the failing case.
TEST_F(ControlsTest, CheckBoxTextSide)
{
    const struct {
        int id;
        bool textLeft;
    } cases[] = {{kAuto, false}, {kLeftAuto, true}, {kShow, false}, {kLeftShow, true}};
    for (const auto& c : cases)
        EXPECT_EQ(dialog->Item(c.id)->GetLayoutDirection() == wxLayout_RightToLeft, c.textLeft) << c.id;
}

// DialogDriver::Click toggles the value before sending its event. The expected value, unchanged
// for both starting states, means the display-only box must put the program's value back while
// still passing the click on.
TEST_F(ControlsTest, DisplayOnlyBoxKeepsTheProgramsStateOnAClick)
{
    ASSERT_NE(dialog->ItemAs<DisplayCheckBox>(kShow), nullptr);
    auto* shown = dialog->ItemAs<wxCheckBox>(kShow);
    auto* automatic = dialog->ItemAs<wxCheckBox>(kAuto);
    for (bool state : {false, true}) {
        shown->SetValue(state);
        EXPECT_TRUE(DialogDriver::Click(*dialog, kShow));
        EXPECT_EQ(shown->GetValue(), state);
    }
    // The click is still reported, as for any check box.
    EXPECT_EQ(dialog->clicks, (std::vector<int>{kShow, kShow}));

    // For contrast, an ordinary box starts unchecked and one click leaves it checked.
    EXPECT_TRUE(DialogDriver::Click(*dialog, kAuto));
    EXPECT_TRUE(automatic->GetValue());
}

TEST_F(ControlsTest, NotifyStaticsAndPicturesReportClicks)
{
    // ClickStatic and DoubleClickStatic return true for both plain and notify controls. Only the
    // notify ones are expected to show up in clicks.
    EXPECT_TRUE(ControlDriver::ClickStatic(*dialog, kNotifyLabel));
    EXPECT_TRUE(ControlDriver::DoubleClickStatic(*dialog, kNotifyPicture));
    EXPECT_TRUE(ControlDriver::ClickStatic(*dialog, kPlainLabel));
    EXPECT_TRUE(ControlDriver::DoubleClickStatic(*dialog, kPlainPicture));
    // A double click is one click, then the double click; its closing
    // release is no click of its own.
    EXPECT_EQ(dialog->clicks, (std::vector<int>{kNotifyLabel, kNotifyPicture}));
    EXPECT_EQ(dialog->doubleClicks, std::vector<int>{kNotifyPicture});

    // A disabled label refuses the click, and the count stays at the two clicks recorded above.
    dialog->Item(kNotifyLabel)->Disable();
    EXPECT_FALSE(ControlDriver::ClickStatic(*dialog, kNotifyLabel));
    EXPECT_EQ(dialog->clicks.size(), 2u);
}

TEST_F(ControlsTest, NotifyControlsKeepTextAndPicture)
{
    // "A&B" is expected back unchanged, with the ampersand kept in the text.
    EXPECT_EQ(dialog->GetItemText(kNotifyLabel), "Tell");
    EXPECT_TRUE(dialog->SetItemText(kNotifyLabel, "A&B"));
    EXPECT_EQ(dialog->GetItemText(kNotifyLabel), "A&B");
    EXPECT_NE(dialog->ItemAs<wxStaticTextBase>(kPlainLabel), nullptr);

    // An 8 by 8 blue bitmap with nothing drawn on it. Both picture kinds are expected to keep its
    // size.
    wxBitmap picture = PictureKit::Draw(8, 8, *wxBLUE, [](wxDC&) {});
    for (int id : {kNotifyPicture, kPlainPicture}) {
        auto* control = dialog->ItemAs<wxStaticBitmapBase>(id);
        ASSERT_NE(control, nullptr) << id;
        control->SetBitmap(picture);
        EXPECT_EQ(control->GetBitmap().GetSize(), wxSize(8, 8)) << id;
    }
}

// A caption the program sets wider than its box, such as a customer
// alarm's name of twenty wide letters, reads from its start and ends in an
// ellipsis, with the text on either side of the box; the box keeps the
// whole text, and the review check still reports the caption as short of room.
TEST_F(ControlsTest, ACaptionTooWideForItsBoxEndsInAnEllipsis)
{
    dialog->Show();
    ASSERT_TRUE(GuiTest::WaitShown(*dialog)) << "the dialog never came on the screen";
    const std::string wide = "WWWWWWWWWWWWWWWWWWWW:";
    // The toolkit lays a caption out when it next draws: wait for the
    // layout asked for, then ask once more.
    auto shows = [this](int id, const char* how) {
        // RunUntil's result is ignored. After Settle the state is read again, so a timeout shows
        // up as a failed expectation naming the caption's actual state.
        GuiTest::RunUntil([&] { return WindowCheck::CaptionShown(*dialog, id) == how; }, 5000);
        GuiTest::Settle();
        return WindowCheck::CaptionShown(*dialog, id);
    };
    // Covers every check box, including the display-only and text-left ones.
    for (int id : {kAuto, kLeftAuto, kShow, kLeftShow}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(shows(id, "whole"), "whole");
        dialog->SetItemText(id, wide);
        EXPECT_EQ(shows(id, "ends in an ellipsis"), "ends in an ellipsis");
        EXPECT_EQ(dialog->GetItemText(id), wide);
        bool reported = false;
        for (const auto& line : WindowCheck::ClippedControls(*dialog))
            reported = reported || line.find(std::to_string(id) + " \"" + wide + "\": needs") == 0;
        EXPECT_TRUE(reported);
    }
    dialog->Hide();
}

} // namespace
