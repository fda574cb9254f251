// The dialogs the programs share, as each of the four programs has them:
// its connect dialog with no port or one, the note on an empty port list,
// and its About box on what is known of the unit.
#include "ConnectNoteCheck.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "NoComPorts.h"
#include "PromptScript.h"
#include "QvdMonitorForms.h"
#include "QvdfConfigForms.h"
#include "TpzConfigForms.h"
#include "TpzMonitorForms.h"

#include <cstdlib>
#include <memory>
#include <ostream>
#include <pty.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/choice.h>

using program_common::TargetInfo;
using Prompt::Answer;
using Prompt::Icon;
using window_common::CAboutDlg;
using window_common::ConnectDlg;

namespace {

// One row per program: functions returning its connect and About templates, and the texts those
// dialogs must show.
struct Program {
    const char* name;
    const window_common::ConnectForm& (*connectForm)();
    const char* connectTitle;
    // The monitors' dialog tries the port itself; the others only choose.
    bool triesPort;
    const window_common::AboutForm& (*aboutForm)();
    const char* aboutTitle;
    const char* version;
    // Before the firmware text; QvdMonitor's template has a caption of its own.
    const char* firmwareLabel;
};

// Lets gtest name a failing parameter by the program's name.
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

// The version texts keep their trailing spaces, and QvdMonitor's firmware label is empty because
// its template supplies its own caption.
const Program kPrograms[] = {
    {"QvdMonitor", qvd_monitor::ConnectDlgForm, "Connect to QVDF", true, qvd_monitor::AboutDlgForm, "About Monitor",
     "Version: V05.001.00_QMON    ", ""},
    {"TpzMonitor", tpz_monitor::ConnectDlgForm, "Connect to TPZ", true, tpz_monitor::AboutDlgForm, "About TpzMonitor",
     "Version: V05.001.00_KMON    ", "Firmware Ver: "},
    {"TpzConfig", tpz_config::ConnectDlgForm, "Connect to KTPZ", false, tpz_config::AboutDlgForm, "About TpzConfig",
     "Version: V05.001.00_KCFG    ", "Firmware Ver: "},
    {"QvdfConfig", qvdf_config::ConnectDlgForm, "Connect...", false, qvdf_config::AboutDlgForm,
     "About QVDF Configuration Tool", "Version: V05.001.12_ Jan 20 2021", "Firmware Ver: "},
};

class ProgramDialogs : public GuiFixture, public ::testing::WithParamInterface<Program> {
protected:
    // The program's connect dialog as it builds it; the ports a monitor's
    // dialog tried are in tried, and each try succeeds.
    std::unique_ptr<ConnectDlg> BuildConnect()
    {
        // Left empty for programs that only choose a port, so their dialog is given no way to try
        // one.
        ConnectDlg::TryPort tryPort;
        if (GetParam().triesPort)
            tryPort = [this](int port) {
                tried.push_back(port);
                return true;
            };
        return std::make_unique<ConnectDlg>(nullptr, GetParam().connectForm(), tryPort);
    }
    int PortList() const { return GetParam().connectForm().ids.portList; }

    // The port lists in these tests hold only the ports a test names through a PDU_COMn variable.
    NoComPorts ports;
    std::vector<int> tried;
};

TEST_P(ProgramDialogs, ConnectWithoutAPortAsksForOne)
{
    PromptScript prompts(PROMPT_FAILURES);
    std::unique_ptr<ConnectDlg> connect = BuildConnect();
    connect->InitDialog();
    EXPECT_EQ(connect->GetTitle(), GetParam().connectTitle);
    EXPECT_EQ(connect->ItemAs<wxChoice>(PortList())->GetCount(), 0u);
    // With no port chosen, OK must raise this error message and keep the dialog open.
    prompts.ExpectMessage("You must select a COM port", Answer::Ok, Icon::Error);
    EXPECT_TRUE(DialogDriver::Click(*connect, kIdOk));
    EXPECT_FALSE(connect->Ended());
    // Escape cancels the dialog; it is not offline and no port was tried.
    connect->PressEscape();
    EXPECT_EQ(connect->Result(), wxID_CANCEL);
    EXPECT_FALSE(connect->Offline());
    EXPECT_TRUE(tried.empty());
}

TEST_P(ProgramDialogs, ConnectListsTheOpenablePortsAgainAtEveryShowing)
{
    int master = -1, slave = -1;
    char name[128] = {};
    // openpty gives a real terminal device; its name goes into PDU_COM7, so COM7 is listed and can
    // be opened.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    setenv("PDU_COM7", name, 1);

    PromptScript prompts(PROMPT_FAILURES);
    std::unique_ptr<ConnectDlg> connect = BuildConnect();
    connect->InitDialog();
    auto* list = connect->ItemAs<wxChoice>(PortList());
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "COM7");
    // The only port is preselected, so OK ends the dialog at once with port 7.
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_TRUE(DialogDriver::Click(*connect, kIdOk));
    EXPECT_TRUE(connect->Ended());
    EXPECT_EQ(connect->Result(), wxID_OK);
    EXPECT_EQ(connect->GetPort(), 7);
    // Only the monitors try the chosen port before the dialog closes.
    EXPECT_EQ(tried, GetParam().triesPort ? std::vector<int>{7} : std::vector<int>{});

    // A second variable names the same device; reopening the same dialog must rebuild the list,
    // with COM3 ahead of COM7.
    setenv("PDU_COM3", name, 1);
    connect->InitDialog();
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(0), "COM3");
    close(slave);
    close(master);
}

// With no port to offer, the note below the empty list says why.
TEST_P(ProgramDialogs, ConnectNoteSaysWhyThePortListIsEmpty)
{
    const window_common::ConnectIds& ids = GetParam().connectForm().ids;
    // The helper takes a factory for a freshly initialised dialog, plus the ids of the port list
    // and of the note beneath it.
    ExpectConnectNotes(
        [this] {
            std::unique_ptr<ConnectDlg> connect = BuildConnect();
            connect->InitDialog();
            // Handed over as the TemplateDialog base the helper expects.
            return std::unique_ptr<TemplateDialog>(std::move(connect));
        },
        ids.portList, ids.refusedNote);
}

TEST_P(ProgramDialogs, AboutShowsWhatIsKnownOfTheUnit)
{
    const Program& p = GetParam();
    const std::string label = p.firmwareLabel;
    const struct {
        bool connected;
        uint16_t schema, build;
        const char* version;
        std::string firmware;
        const char* schemaText;
    } cases[] = {
        {false, 0, 0, "", "Not Connected", "0"},
        {false, 1, 0, "", "Not Connected", "1"},
        {true, 4, 27, "", label + "Build 27", "4"},
        {true, 5, 0, "QVDF 5.2", label + "QVDF 5.2", "5"},
        {true, 5, 0, "KTPZ V05.001 B35", label + "KTPZ V05.001 B35", "5"},
    };
    const window_common::AboutItems& items = p.aboutForm().items;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        TargetInfo target;
        target.connected = c.connected;
        target.schema = c.schema;
        target.build = c.build;
        target.firmwareVersion = c.version;
        // A fresh dialog for each case, built on that case's TargetInfo.
        CAboutDlg about(nullptr, p.aboutForm(), target);
        about.InitDialog();
        EXPECT_EQ(about.GetTitle(), p.aboutTitle);
        EXPECT_EQ(DialogDriver::Text(about, items.version), p.version);
        EXPECT_EQ(DialogDriver::Text(about, items.firmware), c.firmware);
        EXPECT_EQ(DialogDriver::Text(about, items.schema), c.schemaText);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramDialogs, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

} // namespace
