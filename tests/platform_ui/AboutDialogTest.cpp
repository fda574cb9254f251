/*
 * Tests the about dialog, built from a template with a picture, three static texts and an OK
 * button. ToolAbout answers TargetTexts from a public field and counts each call. The test can
 * then change the unit's texts between openings and check that every InitDialog fetches and shows
 * them again. The version text comes from the string given to the constructor.
 */
#include "AboutDialog.h"

#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "PictureKit.h"

#include <wx/statbmp.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

constexpr AboutItems kItems{120, 121, 122, 123};

DialogTemplate AboutTemplate(unsigned pictureStyle)
{
    return {100,
            "About Tool",
            220,
            100,
            8,
            {{K::Picture, kItems.picture, "", 14, 18, 24, 24, pictureStyle},
             {K::Static, kItems.version, "", 46, 31, 160, 8},
             {K::Static, kItems.firmware, "", 14, 63, 192, 8},
             {K::Static, kItems.schema, "", 78, 76, 40, 8},
             {K::DefPushButton, kIdOk, "OK", 85, 80, 50, 14}}};
}

// The program's side: the unit's texts as they are at the moment.
class ToolAbout : public AboutDialog {
public:
    ToolAbout(const DialogTemplate& tmpl, const wxBitmap& picture, const AboutTargetTexts& target)
        : AboutDialog(nullptr, tmpl, kItems, picture, "V05.001.00_TOOL    "), target(target)
    {
    }
    AboutTargetTexts target;
    // The count is mutable because TargetTexts is a const method.
    mutable int asked = 0;

protected:
    AboutTargetTexts TargetTexts() const override
    {
        ++asked;
        return target;
    }
};

class AboutDialogTest : public GuiFixture {};

TEST_F(AboutDialogTest, ShowsThePictureOnPlainAndClickablePictures)
{
    const wxBitmap picture = PictureKit::Draw(24, 24, *wxRED, [](wxDC&) {});
    // The bitmap must show both on a plain picture and on one with the sunken and notify styles.
    for (unsigned style : {0u, kSunken | kNotify}) {
        SCOPED_TRACE(style);
        ToolAbout about(AboutTemplate(style), picture, {"Not Connected", "1"});
        auto* shown = about.ItemAs<wxStaticBitmapBase>(kItems.picture);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->GetBitmap().IsOk());
        EXPECT_EQ(shown->GetBitmap().GetSize(), wxSize(24, 24));
    }
}

TEST_F(AboutDialogTest, TellsTheVersionAndTheUnitAsItIsAtEachOpening)
{
    ToolAbout about(AboutTemplate(0), wxNullBitmap, {"Not Connected", "1"});
    const struct {
        const char* firmware;
        const char* schema;
    } cases[] = {
        {"Not Connected", "1"},
        {"Firmware Ver: KTPZ V05.001 B35", "5"},
        {"Firmware Ver: \xB5-Build 7 \xE9t\xE9", "4"}, // the units' code page, byte for byte
    };
    int openings = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        // Changing the texts before InitDialog mimics a unit that was connected or updated between
        // two openings of the same dialog.
        about.target = {c.firmware, c.schema};
        about.InitDialog();
        EXPECT_EQ(about.asked, ++openings);
        // The version line is "Version: " plus the constructor's string, trailing blanks included.
        EXPECT_EQ(DialogDriver::Text(about, kItems.version), "Version: V05.001.00_TOOL    ");
        EXPECT_EQ(DialogDriver::Text(about, kItems.firmware), c.firmware);
        EXPECT_EQ(DialogDriver::Text(about, kItems.schema), c.schema);
        // Clicking OK each time ends the opening with wxID_OK before the next InitDialog.
        DialogDriver::Click(about, kIdOk);
        EXPECT_EQ(about.Result(), wxID_OK);
    }
}

} // namespace
