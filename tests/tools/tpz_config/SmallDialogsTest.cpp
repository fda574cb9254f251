// The connect and password dialogs on their own.
#include "ConnectDlg.h"
#include "ConnectNoteCheck.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "NoComPorts.h"
#include "PasswordDlg.h"
#include "PromptScript.h"

#include <cstdlib>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#include <wx/choice.h>

using namespace tpz_config;

using Prompt::Answer;
using Prompt::Icon;

namespace {

class NoPorts : public GuiFixture {
protected:
    NoComPorts ports;
};

TEST_F(NoPorts, ConnectWithoutAPortAsksForOne)
{
    PromptScript prompts(PROMPT_FAILURES);
    ConnectDlg connect(nullptr);
    connect.InitDialog();
    EXPECT_EQ(connect.ItemAs<wxChoice>(ConnectDlg::kPortList)->GetCount(), 0u);
    prompts.ExpectMessage("You must select a COM port", Answer::Ok, Icon::Error);
    EXPECT_TRUE(DialogDriver::Click(connect, kIdOk));
    EXPECT_FALSE(connect.Ended());
    connect.PressEscape();
    EXPECT_EQ(connect.Result(), wxID_CANCEL);
}

TEST_F(NoPorts, ConnectListsTheOpenablePortsAgainAtEveryShowing)
{
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    setenv("PDU_COM7", name, 1);

    PromptScript prompts(PROMPT_FAILURES);
    ConnectDlg connect(nullptr);
    connect.InitDialog();
    auto* list = connect.ItemAs<wxChoice>(ConnectDlg::kPortList);
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "COM7");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_TRUE(DialogDriver::Click(connect, kIdOk));
    EXPECT_TRUE(connect.Ended());
    EXPECT_EQ(connect.GetPort(), 7);

    setenv("PDU_COM3", name, 1);
    connect.InitDialog();
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(0), "COM3");
    close(slave);
    close(master);
}

TEST(PasswordDialog, OkWithTheRightTextEndsIt)
{
    if (!GuiTest::DisplayAvailable())
        GTEST_SKIP() << "no display";
    PromptScript prompts(PROMPT_FAILURES);
    PasswordDlg password(nullptr, "QZVK");
    password.InitDialog();
    DialogDriver::Type(password, PasswordDlg::kPasswordEdit, "qzvk");
    EXPECT_EQ(DialogDriver::Text(password, PasswordDlg::kPasswordEdit), "QZVK");
    // Enter clicks the default button, OK.
    password.OnCheckPassword();
    EXPECT_TRUE(password.Ended());
    EXPECT_EQ(password.Result(), wxID_OK);
}

// With no port to offer, the note below the empty list says why.
class ConnectNote : public GuiFixture {};

TEST_F(ConnectNote, SaysWhyThePortListIsEmpty) { ExpectConnectNotesOf<ConnectDlg>(); }

} // namespace
