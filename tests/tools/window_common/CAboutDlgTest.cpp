// The About box on a template of its own: the picture, the version, and
// the unit as the program's TargetInfo tells it at each opening.
#include "CAboutDlg.h"

#include "ControlDriver.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "PictureKit.h"

#include <wx/statbmp.h>

using namespace DialogStyle;
using K = ControlKind;
using program_common::TargetInfo;
using window_common::AboutForm;
using window_common::CAboutDlg;

namespace {

// Item ids the form's controls and the lookups share through kItems.
constexpr window_common::AboutItems kItems{120, 121, 122, 123};

// A plain 24x24 red bitmap; the tests check only that it shows and what size it has.
wxBitmap RedSquare()
{
    return PictureKit::Draw(24, 24, *wxRED, [](wxDC&) {});
}

// An About form with a picture, three static texts and an OK button; pictureStyle goes onto the
// picture control only. The trailing fields give the firmware label, the picture source and the
// version text, which the dialog shows after "Version: " with its trailing spaces kept.
AboutForm Form(unsigned pictureStyle)
{
    return {{100,
             "About Tool",
             220,
             100,
             8,
             {{K::Picture, kItems.picture, "", 14, 18, 24, 24, pictureStyle},
              {K::Static, kItems.version, "", 46, 31, 160, 8},
              {K::Static, kItems.firmware, "", 14, 63, 192, 8},
              {K::Static, kItems.schema, "", 78, 76, 40, 8},
              {K::DefPushButton, kIdOk, "OK", 85, 80, 50, 14}}},
            kItems,
            "Firmware Ver: ",
            RedSquare,
            "V05.001.00_TOOL    "};
}

class CAboutDlgTest : public GuiFixture {};

TEST_F(CAboutDlgTest, ShowsThePictureOnPlainAndClickablePictures)
{
    const TargetInfo target;
    // Style 0 is a plain picture, sunken with notify a clickable one; both must show the bitmap.
    for (unsigned style : {0u, kSunken | kNotify}) {
        SCOPED_TRACE(style);
        CAboutDlg about(nullptr, Form(style), target);
        auto* shown = about.ItemAs<wxStaticBitmapBase>(kItems.picture);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->GetBitmap().IsOk());
        EXPECT_EQ(shown->GetBitmap().GetSize(), wxSize(24, 24));
    }
}

TEST_F(CAboutDlgTest, TellsTheVersionAndTheUnitAsItIsAtEachOpening)
{
    TargetInfo target;
    // target is changed after the dialog is built, so the expectations below hold only if
    // InitDialog reads the TargetInfo afresh at each opening.
    CAboutDlg about(nullptr, Form(0), target);
    const struct {
        bool connected;
        uint16_t schema;
        const char* version;
        const char* firmware;
        const char* schemaText;
    } cases[] = {
        {false, 1, "", "Not Connected", "1"},
        {true, 5, "KTPZ V05.001 B35", "Firmware Ver: KTPZ V05.001 B35", "5"},
        // The units' code page, byte for byte.
        {true, 5, "\xB5-Build 7 \xE9t\xE9", "Firmware Ver: \xB5-Build 7 \xE9t\xE9", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        target.connected = c.connected;
        target.schema = c.schema;
        target.firmwareVersion = c.version;
        about.InitDialog();
        EXPECT_EQ(DialogDriver::Text(about, kItems.version), "Version: V05.001.00_TOOL    ");
        EXPECT_EQ(DialogDriver::Text(about, kItems.firmware), c.firmware);
        EXPECT_EQ(DialogDriver::Text(about, kItems.schema), c.schemaText);
        // OK ends the dialog with wxID_OK, and the same dialog is opened again for the next case.
        DialogDriver::Click(about, kIdOk);
        EXPECT_EQ(about.Result(), wxID_OK);
    }
}

// Demo values are no unit's, whatever the program's TargetInfo says.
TEST_F(CAboutDlgTest, InDemoModeNoUnitIsConnected)
{
    TargetInfo target;
    target.connected = true;
    target.schema = 5;
    target.firmwareVersion = "KTPZ V05.001 B35";
    // The last argument turns demo mode on: the firmware text says "Not Connected" although
    // target.connected is true, yet the schema still shows 5.
    CAboutDlg about(nullptr, Form(0), target, true);
    about.InitDialog();
    EXPECT_EQ(DialogDriver::Text(about, kItems.firmware), "Not Connected");
    EXPECT_EQ(DialogDriver::Text(about, kItems.schema), "5");
}

// A double click is a click and then the double click, each of which runs
// the program's act; the box stays open.
TEST_F(CAboutDlgTest, ClicksOnThePictureRunWhatTheProgramGave)
{
    const TargetInfo target;
    CAboutDlg about(nullptr, Form(kSunken | kNotify), target);
    int runs = 0;
    // Counts each run of the act the program gave for clicks on the picture.
    about.OnPictureClicked([&runs] { ++runs; });
    about.InitDialog();
    EXPECT_TRUE(ControlDriver::ClickStatic(about, kItems.picture));
    EXPECT_EQ(runs, 1);
    // A double click adds two runs, the click and the double click, giving 3.
    EXPECT_TRUE(ControlDriver::DoubleClickStatic(about, kItems.picture));
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(about.Ended());
}

} // namespace
