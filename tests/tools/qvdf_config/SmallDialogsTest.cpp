// The about, connect and add-subfeed dialogs, the template choice and the
// single-instance guard of the program.
#include "AddSubfeedDlg.h"
#include "BasicApp.h"
#include "BasicDlgIds.h"
#include "CAboutDlg.h"
#include "ConnectDlg.h"
#include "ConnectNoteCheck.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "PromptScript.h"
#include "SingleInstance.h"
#include "TargetInfo.h"

#include <wx/choice.h>
#include <wx/radiobut.h>

using namespace qvdf_config;

namespace {

class SmallDialogsTest : public GuiFixture {};

TEST_F(SmallDialogsTest, AboutShowsWhatIsKnownOfTheUnit)
{
    struct Case {
        bool connected;
        uint16_t schema, build;
        const char* version;
        const char* firmware;
        const char* schemaText;
    };
    const Case cases[] = {
        {false, 1, 0, "", "Not Connected", "1"},
        {true, 4, 27, "", "Firmware Ver: Build 27", "4"},
        {true, 5, 0, "QVDF 5.2", "Firmware Ver: QVDF 5.2", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        TargetInfo target;
        target.connected = c.connected;
        target.schema = c.schema;
        target.build = c.build;
        target.firmwareVersion = c.version;
        CAboutDlg about(nullptr, target);
        about.InitDialog();
        EXPECT_EQ(about.GetTitle(), "About QVDF Configuration Tool");
        EXPECT_EQ(DialogDriver::Text(about, CAboutDlg::kVersion), "Version: V05.001.12_ Jan 20 2021");
        EXPECT_EQ(DialogDriver::Text(about, CAboutDlg::kFirmware), c.firmware);
        EXPECT_EQ(DialogDriver::Text(about, CAboutDlg::kSchema), c.schemaText);
    }
}

TEST_F(SmallDialogsTest, ConnectEndsWithAPortOfflineOrCancel)
{
    PromptScript prompts(PROMPT_FAILURES);
    {
        ConnectDlg connect(nullptr);
        connect.InitDialog();
        connect.ItemAs<wxChoice>(ConnectDlg::kPortList)->Clear();
        prompts.ExpectMessage("You must select a COM port", Prompt::Answer::Ok, Prompt::Icon::Error);
        DialogDriver::Click(connect, kIdOk);
        EXPECT_FALSE(connect.Ended());
        DialogDriver::Click(connect, ConnectDlg::kWorkOffline);
        EXPECT_TRUE(connect.Ended());
        EXPECT_EQ(connect.Result(), wxID_OK);
        EXPECT_TRUE(connect.Offline());
        EXPECT_EQ(connect.GetPort(), 0);
    }
    {
        ConnectDlg connect(nullptr);
        connect.InitDialog();
        connect.PressEscape();
        EXPECT_EQ(connect.Result(), wxID_CANCEL);
        EXPECT_FALSE(connect.Offline());
    }
}

TEST_F(SmallDialogsTest, AddSubfeedEnablesTheOfferedRadiosAndStartsOnTheFirst)
{
    AddSubfeedDlg add(nullptr, 0b0110);
    add.InitDialog();
    for (int i = 0; i < AddSubfeedDlg::kSubfeeds; ++i)
        EXPECT_EQ(add.Item(AddSubfeedDlg::kFirstSubfeed + i)->IsThisEnabled(), i == 1 || i == 2) << i;
    EXPECT_TRUE(add.ItemAs<wxRadioButton>(AddSubfeedDlg::kFirstSubfeed + 1)->GetValue());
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
    const wxSize large(900, 950), small(830, 800);
    struct Case {
        int width, height;
        int chosen;
    };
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
    EXPECT_EQ(BasicApp::ChooseTemplate(wxRect(0, 0, 1600, 900), both, both), kLargeTemplate);
    EXPECT_EQ(BasicApp::ChooseTemplate(wxRect(0, 0, 1600, 899), both, both), kSmallTemplate);
}

TEST(BasicAppTest, ASecondCopyFindsTheGuardHeld)
{
    SingleInstance first(BasicApp::kInstanceName);
    ASSERT_TRUE(first.Acquired()) << first.Error();
    SingleInstance second(BasicApp::kInstanceName);
    EXPECT_FALSE(second.Acquired());
    EXPECT_TRUE(second.HeldElsewhere());
}

// With no port to offer, the note below the empty list says why.
class ConnectNote : public GuiFixture {};

TEST_F(ConnectNote, SaysWhyThePortListIsEmpty) { ExpectConnectNotesOf<ConnectDlg>(); }

} // namespace
