// The connect dialog's Work Offline, the add-subfeed dialog, the template
// choice and the single-instance guard of the program.
#include "AddSubfeedDlg.h"
#include "BasicApp.h"
#include "BasicDlgIds.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "PromptScript.h"
#include "QvdfConfigForms.h"
#include "SingleInstance.h"

#include <wx/choice.h>
#include <wx/radiobut.h>

using namespace qvdf_config;

namespace {

class SmallDialogsTest : public GuiFixture {};

TEST_F(SmallDialogsTest, ConnectEndsWithAPortOfflineOrCancel)
{
    PromptScript prompts(PROMPT_FAILURES);
    {
        window_common::ConnectDlg connect(nullptr, ConnectDlgForm());
        connect.InitDialog();
        // With the port list emptied, OK raises the scripted "select a COM port" error and the
        // dialog stays open.
        connect.ItemAs<wxChoice>(kConnectIds.portList)->Clear();
        prompts.ExpectMessage("You must select a COM port", Prompt::Answer::Ok, Prompt::Icon::Error);
        DialogDriver::Click(connect, kIdOk);
        EXPECT_FALSE(connect.Ended());
        // Work Offline ends the dialog with OK even though no port is selected; it reports offline
        // and port 0.
        DialogDriver::Click(connect, kConnectIds.workOffline);
        EXPECT_TRUE(connect.Ended());
        EXPECT_EQ(connect.Result(), wxID_OK);
        EXPECT_TRUE(connect.Offline());
        EXPECT_EQ(connect.GetPort(), 0);
    }
    {
        window_common::ConnectDlg connect(nullptr, ConnectDlgForm());
        connect.InitDialog();
        // Escape ends the dialog as a cancel, which is not offline.
        connect.PressEscape();
        EXPECT_EQ(connect.Result(), wxID_CANCEL);
        EXPECT_FALSE(connect.Offline());
    }
}

TEST_F(SmallDialogsTest, AddSubfeedEnablesTheOfferedRadiosAndStartsOnTheFirst)
{
    // The mask 0b0110 offers subfeeds 1 and 2. Only those two radios are enabled, and the first
    // one offered (1) starts selected.
    AddSubfeedDlg add(nullptr, 0b0110);
    add.InitDialog();
    for (int i = 0; i < AddSubfeedDlg::kSubfeeds; ++i)
        EXPECT_EQ(add.Item(AddSubfeedDlg::kFirstSubfeed + i)->IsThisEnabled(), i == 1 || i == 2) << i;
    EXPECT_TRUE(add.ItemAs<wxRadioButton>(AddSubfeedDlg::kFirstSubfeed + 1)->GetValue());
    // The user picks subfeed 2 and size radio 3; OK then reports those indexes.
    add.ItemAs<wxRadioButton>(AddSubfeedDlg::kFirstSubfeed + 2)->SetValue(true);
    add.ItemAs<wxRadioButton>(AddSubfeedDlg::kFirstSize + 3)->SetValue(true);
    DialogDriver::Click(add, kIdOk);
    EXPECT_EQ(add.Result(), wxID_OK);
    EXPECT_EQ(add.GetSubfeed(), 2);
    EXPECT_EQ(add.GetSize(), 3);
}

TEST(BasicAppTest, TheLargeLayoutNeedsRoomAndAHighWorkArea)
{
    using namespace BasicDlgIds;
    // These are the laid-out sizes of the two layouts. The large layout needs a work area of at
    // least 900x950.
    const wxSize large(900, 950), small(830, 800);
    struct Case {
        int width, height;
        int chosen;
    };
    // 1920x949 is one pixel too short for the large layout. 880x1200 is tall enough but narrower
    // than its 900. If neither fits, the small layout is taken.
    const Case cases[] = {
        {1920, 1040, kLargeTemplate}, {1920, 950, kLargeTemplate},
        {1920, 949, kSmallTemplate},                              // the large one would not fit
        {1366, 728, kSmallTemplate},  {800, 600, kSmallTemplate}, // neither fits: the smaller one
        {880, 1200, kSmallTemplate},                              // too narrow for the large one
    };
    for (const Case& c : cases)
        EXPECT_EQ(BasicApp::ChooseTemplate(wxRect(0, 0, c.width, c.height), large, small), c.chosen)
            << c.width << "x" << c.height;
    // Where both fit the work area's height decides at 900 pixels.
    const wxSize both(700, 700);
    // When both layouts fit, a work area 900 or more high chooses the large layout; 899 chooses
    // the small one.
    EXPECT_EQ(BasicApp::ChooseTemplate(wxRect(0, 0, 1600, 900), both, both), kLargeTemplate);
    EXPECT_EQ(BasicApp::ChooseTemplate(wxRect(0, 0, 1600, 899), both, both), kSmallTemplate);
}

TEST(BasicAppTest, ASecondCopyFindsTheGuardHeld)
{
    // The first guard stays alive to the end of the test, so the second one, under the same name,
    // finds it held rather than failing for some other reason.
    SingleInstance first(BasicApp::kInstanceName);
    ASSERT_TRUE(first.Acquired()) << first.Error();
    SingleInstance second(BasicApp::kInstanceName);
    EXPECT_FALSE(second.Acquired());
    EXPECT_TRUE(second.HeldElsewhere());
}

} // namespace
