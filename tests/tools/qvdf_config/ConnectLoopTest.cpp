// The start-up's connect loop against the simulated QVDF unit: every way a
// pass can end, and what the connect dialog of the next pass comes up on.
#include "ConnectLoop.h"

#include "ComPortTable.h"
#include "ShortWaits.h"
#include "SimUnitFlowFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <unistd.h>

using namespace qvdf_config;

namespace {

using Kind = QvdfFlowUi::ConnectChoice::Kind;

// A port number with no device behind it: SetUp points PDU_COM30 at a path that does not exist, so
// opening COM30 fails with the "has no device" reason that AFailedPassSaysWhy expects.
constexpr int kMissingPort = 30;

// Few tries keep the failing passes quick; the counts are the attach
// flow's own business.
FlowTiming Quick()
{
    FlowTiming t = QuickTiming();
    // With two schema tries and two identify tries, a unit made silent gives up after two
    // unanswered tries of each kind rather than QuickTiming's own counts, so the failing cases
    // stay short.
    t.schemaTries = 2;
    t.identifyTries = 2;
    return t;
}

// Shorthands for what a scripted connect dialog returns: a COM port number, or Work Offline, which
// carries port 0.
QvdfFlowUi::ConnectChoice Port(int n) { return {Kind::Port, n}; }
QvdfFlowUi::ConnectChoice WorkOffline() { return {Kind::Offline, 0}; }

// What a connect dialog came up on, or what the loop left.
struct Seen {
    // Filled by Now() from link.IsOpen(), state.connected, state.offline and target.connected. All
    // four default to false, so Seen{} is the state Reset leaves: port closed, nothing connected,
    // not offline.
    bool open = false;
    bool connected = false;
    bool offline = false;
    bool targetConnected = false;
    // Compares field by field so EXPECT_EQ can compare Seen values.
    bool operator==(const Seen& o) const
    {
        return open == o.open && connected == o.connected && offline == o.offline
            && targetConnected == o.targetConnected;
    }
};

// Lets gtest print a Seen in a failure, for example "{port closed, connected 0, offline 0, target
// 0}".
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{port " << (s.open ? "open" : "closed") << ", connected " << s.connected << ", offline " << s.offline
               << ", target " << s.targetConnected << "}";
}

// rfind starting at position 0 can only find prefix at index 0, so the result is 0 exactly when
// text begins with prefix.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class ConnectLoopTest : public SimUnitFlowTest {
protected:
    void SetUp() override
    {
        SimUnitFlowTest::SetUp();
        // A fatal failure in the base SetUp ends SetUp here, so no files or environment are set up
        // on a broken fixture.
        if (HasFatalFailure())
            return;
        ::setenv(("PDU_COM" + std::to_string(kMissingPort)).c_str(), "/nonexistent/tty", 1);
        // The folder name carries the process id, so two test processes running at once do not
        // share files; remove_all clears whatever an earlier run with the same id left.
        dir = testing::TempDir() + "connect_loop_" + std::to_string(::getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);

        // All five files come from one sound configuration named "FROM FILE", so a configuration
        // taken from a file can be told apart from the simulated unit's "SIM UNIT". unit.cfg holds
        // the same bytes without the .qvd.cfg extension.
        QvdfConfig file = SoundConfig();
        file.Unit.UnitName = "FROM FILE";
        Save("sound.qvd.cfg", file);
        Save("unit.cfg", file);
        QvdfConfig minor = file;
        minor.Cts[60].SignalPath = 5;
        Save("minor.qvd.cfg", minor);
        QvdfConfig serious = file;
        // Connector type 11 on panel B is a serious finding; FileFlowsTest shows its text, "Panel
        // B: Branch connector 1 has unknown interface board type: 11".
        serious.Panels[1].Panel.Connector1Type = 11;
        Save("serious.qvd.cfg", serious);
        QvdfConfig none = file;
        none.Panels[0].Panel.Installed = false;
        none.Panels[1].Panel.Installed = false;
        Save("none.qvd.cfg", none);
        // Reset runs last, so every test starts with a fresh unit and UI whatever SetUp did
        // before.
        Reset();
    }

    void TearDown() override
    {
        // The fixture's link is closed before the files go. unsetenv keeps PDU_COM30 from reaching
        // other tests in the same process.
        link.Close();
        ::unsetenv(("PDU_COM" + std::to_string(kMissingPort)).c_str());
        std::filesystem::remove_all(dir);
    }

    void Save(const std::string& name, const QvdfConfig& config)
    {
        // ASSERT_EQ inside a void helper returns only from Save, so SetUp carries on after a
        // failed save; the failure is still recorded.
        ASSERT_EQ(config.SaveFile(dir + "/" + name).Result, ConfigFileResult::Ok);
    }

    // A fresh start: the unit as it came, the port closed, nothing chosen.
    void Reset()
    {
        // Closing first means every case starts on a closed port, which the Seen{} checks rely on.
        link.Close();
        FreshUnit();
        state = ConnectState();
        out = QvdfConfig();
        // A new ScriptUi drops the previous case's queued choices, counters, questions and
        // messages.
        ui = ScriptUi();
        seen.clear();
        // Records the state each time the connect dialog opens. seen[0] is the state at the first
        // dialog; seen[1] is the state after the first pass ended.
        ui.onConnectDialog = [this] { seen.push_back(Now()); };
    }

    // Queues the connect choices, the file dialog results and the question answers. A nullopt file
    // is a cancelled file dialog; each name is placed under dir. When the choices run out, the
    // connect dialog cancels, as the "cancelled" case with no choices shows.
    void Script(const std::vector<QvdfFlowUi::ConnectChoice>& choices,
                const std::vector<std::optional<std::string>>& files, const std::vector<bool>& answers)
    {
        ui.connects.assign(choices.begin(), choices.end());
        for (const auto& name : files)
            ui.files.push_back(name ? std::optional<std::string>(dir + "/" + *name) : std::nullopt);
        ui.answers.assign(answers.begin(), answers.end());
    }

    Seen Now() const { return {link.IsOpen(), state.connected, state.offline, target.connected}; }

    // out receives the configuration the loop settles on, and its UnitName tells which source it
    // came from.
    ConnectOutcome Run() { return RunConnectLoop(link, state, target, out, ui, Quick()); }

    // The connection flags the loop sets: connected after a unit pass, offline after a file pass.
    ConnectState state;
    QvdfConfig out;
    std::vector<Seen> seen;
    std::string dir;
};

TEST_F(ConnectLoopTest, AFailedPassShowsTheConnectDialogAgain)
{
    struct Case {
        const char* what;
        // Changes the simulated unit before the pass. nullptr leaves the unit as FreshUnit made
        // it.
        void (*prepare)(SimQvdf&);
        QvdfFlowUi::ConnectChoice choice;
        std::vector<std::optional<std::string>> files;
        std::vector<bool> answers;
        const char* question; // the last question's start; "" for none
        const char* message;  // the last message's start; "" for none
    };
    const Case cases[] = {
        {"port that cannot be opened", nullptr, Port(kMissingPort), {}, {}, "", "Could not open COM30\n"},
        {"silent unit",
         [](SimQvdf& s) {
             SimUnit::Faults f;
             // A noAnswer count far above the two tries Quick allows keeps the unit silent for the
             // whole pass.
             f.noAnswer = 1000;
             s.InjectFaults(148, f);
         },
         Port(kComPort),
         {},
         {},
         "",
         "Could not attach to an QVDF unit"},
        {"another device",
         [](SimQvdf& s) { s.SetFirmwareVersion("KTPZ 1.0"); },
         Port(kComPort),
         {},
         {},
         "",
         "The attached device has an unknown hardware type: KTPZ 1.0"},
        {"a QVD unit",
         [](SimQvdf& s) { s.SetSchemaVersion(4), s.SetFirmwareInfo("QVD", 27, 2); },
         Port(kComPort),
         {},
         {},
         "",
         "The attached device is an QVD not an QVDF"},
        {"extraction failed, retry box cancelled",
         [](SimQvdf& s) {
             SimUnit::Faults f;
             f.noAnswer = 1000;
             // Silent from a different command than the "silent unit" case, so the unit attaches
             // but extraction fails. The loop then asks whether to retry, and the scripted false
             // cancels the retry box.
             s.InjectFaults(166, f);
         },
         Port(kComPort),
         {},
         {false},
         "Failed to extract configuration from attached unit.",
         ""},
        {"serious findings",
         [](SimQvdf& s) {
             QvdfConfig c = SoundConfig();
             c.Panels[1].Panel.Connector1Type = 11;
             s.LoadConfig(c);
         },
         Port(kComPort),
         {},
         {},
         "",
         "The configuration has the following serious errors:"},
        {"minor findings, corrections declined",
         [](SimQvdf& s) {
             QvdfConfig c = SoundConfig();
             c.Cts[60].SignalPath = 5;
             s.LoadConfig(c);
         },
         Port(kComPort),
         {},
         {false},
         "The configuration has the following minor errors",
         "The configuration has not been extracted."},
        {"no panel installed",
         [](SimQvdf& s) {
             QvdfConfig c = SoundConfig();
             c.Panels[0].Panel.Installed = false;
             c.Panels[1].Panel.Installed = false;
             s.LoadConfig(c);
         },
         Port(kComPort),
         {},
         {},
         "",
         "The selected configuration does not have ANY panels installed"},
        {"Work Offline, file dialog cancelled", nullptr, WorkOffline(), {std::nullopt}, {}, "", ""},
        {"Work Offline, no configuration file",
         nullptr,
         WorkOffline(),
         {"unit.cfg"},
         {},
         "",
         "Only QVDF configuration files with the '.qvd.cfg' extension are supported"},
        {"Work Offline, missing file",
         nullptr,
         WorkOffline(),
         {"gone.qvd.cfg"},
         {},
         "",
         "Could not open configuration file: "},
        {"Work Offline, serious findings",
         nullptr,
         WorkOffline(),
         {"serious.qvd.cfg"},
         {},
         "",
         "The configuration has the following serious errors which must be modified"},
        {"Work Offline, corrections declined",
         nullptr,
         WorkOffline(),
         {"minor.qvd.cfg"},
         {false},
         "The configuration has the following minor errors",
         "The configuration file  'minor.qvd.cfg'  has not been loaded."},
        {"Work Offline, no panel installed",
         nullptr,
         WorkOffline(),
         {"none.qvd.cfg"},
         {},
         "",
         "The selected configuration does not have ANY panels installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset per case, so no port, flag, script or record carries over from the case before.
        Reset();
        if (c.prepare)
            c.prepare(sim);
        // The failed pass, then the connect dialog again, cancelled there.
        Script({c.choice}, c.files, c.answers);
        // The only choice fails, and the second connect dialog finds no choice left and cancels.
        // So every case ends Cancelled after exactly two dialogs.
        EXPECT_EQ(Run(), ConnectOutcome::Cancelled);
        // ASSERT rather than EXPECT, because seen[1] is indexed on the next line.
        ASSERT_EQ(ui.connectDialogs, 2);
        // The failed pass must have closed the port and cleared every flag before the dialog
        // opened again.
        EXPECT_EQ(seen[1], Seen{}) << "when the connect dialog came again";
        EXPECT_EQ(Now(), Seen{});
        // A file dialog opens only for Work Offline, and only once per pass.
        EXPECT_EQ(ui.fileDialogs, c.choice.kind == Kind::Offline ? 1 : 0);
        // Every scripted answer must be used up, so a case that scripts an answer proves its
        // question was asked.
        EXPECT_TRUE(ui.answers.empty()) << "a question did not come";
        // With a question given, the last question asked must begin with it. With none given, no
        // question may have come at all.
        if (*c.question) {
            ASSERT_FALSE(ui.questions.empty());
            EXPECT_PRED2(StartsWith, ui.questions.back(), c.question);
        } else {
            EXPECT_TRUE(ui.questions.empty());
        }
        if (*c.message) {
            // Exactly one message box, and it must carry an icon.
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_PRED2(StartsWith, ui.messages[0].first, c.message);
            EXPECT_NE(ui.messages[0].second, FlowUi::Icon::None);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        // Both sources carry a name, "SIM UNIT" or "FROM FILE", so any name in out means a refused
        // configuration was still copied out.
        EXPECT_EQ(out.Unit.UnitName, "") << "a refused configuration came out";
        EXPECT_EQ(ui.waits, 0);
    }
}

// The text the user knows, then on a line of its own why it happened: the
// port's owner, the unit's silence, the file's own fault.
TEST_F(ConnectLoopTest, AFailedPassSaysWhy)
{
    // Reads the whole sound file that SetUp saved. Half of it, written as short.qvd.cfg, is
    // refused as cut short.
    const std::string whole = [&] {
        std::ifstream in(dir + "/sound.qvd.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::ofstream(dir + "/short.qvd.cfg", std::ios::binary) << whole.substr(0, whole.size() / 2);
    // The unit port's device path, which the "in use" message quotes after COM29.
    const std::string unitPath = ComPortTable::DevicePath(kComPort);

    struct Case {
        const char* what;
        bool holdPort; // another channel has the unit's port open
        // The command from which the unit stays silent; 0 leaves the unit answering.
        int silentCommand;
        QvdfFlowUi::ConnectChoice choice;
        std::vector<std::optional<std::string>> files;
        std::vector<bool> answers;
        std::string question; // "" for none
        std::string message;  // "" for none
    };
    const Case cases[] = {
        {"no device",
         false,
         0,
         Port(kMissingPort),
         {},
         {},
         "",
         "Could not open COM30\n\nCOM30 (/nonexistent/tty) has no device: the adapter may be unplugged."},
        {"port in use",
         true,
         0,
         Port(kComPort),
         {},
         {},
         "",
         "Could not open COM29\n\nCOM29 (" + unitPath + ") is in use by another program."},
        {"silent on the port settings",
         false,
         166,
         Port(kComPort),
         {},
         {false},
         "Failed to extract configuration from attached unit.\n\nThe unit did not answer in time.",
         ""},
        {"file cut short",
         false,
         0,
         WorkOffline(),
         {"short.qvd.cfg"},
         {},
         "",
         "Failed to load configuration from: " + dir
             + "/short.qvd.cfg\n\nThe file is cut short: it ends before its byte count, or before the bytes that count "
               "says."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // A second link, made fresh in each case. When holdPort is set it opens the unit's port
        // first, so the loop's own open finds the port taken.
        GzpLink holder;
        if (c.holdPort) {
            ASSERT_TRUE(holder.Open(kComPort, 115200));
        }
        if (c.silentCommand) {
            SimUnit::Faults f;
            f.noAnswer = 1000;
            sim.InjectFaults(c.silentCommand, f);
            ShortWaits::FromCommand(sim, link, c.silentCommand);
        }
        Script({c.choice}, c.files, c.answers);
        EXPECT_EQ(Run(), ConnectOutcome::Cancelled);
        EXPECT_EQ(ui.connectDialogs, 2);
        // The whole question list is compared, so the question must be the only one asked, its
        // reason line included.
        EXPECT_EQ(ui.questions, c.question.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.question});
        EXPECT_EQ(ui.messages.size(), c.message.empty() ? 0u : 1u);
        if (!c.message.empty()) {
            // The exact text: what the user knows, a blank line, then the reason.
            EXPECT_EQ(ui.LastMessage(), c.message);
        }
    }
}

TEST_F(ConnectLoopTest, EndsWithAUnitAFileOrACancel)
{
    struct Case {
        const char* what;
        std::vector<QvdfFlowUi::ConnectChoice> choices;
        std::vector<std::optional<std::string>> files;
        ConnectOutcome outcome;
        Seen left;
        int dialogs;
        const char* taken; // the unit name of the configuration that came out
    };
    // A unit pass leaves the port open with state and target connected. A file pass leaves only
    // offline set. A cancel leaves Seen{}. A cancelled file dialog or a refused file leads back to
    // the connect dialog rather than ending the loop.
    const Case cases[] = {
        {"the unit", {Port(kComPort)}, {}, ConnectOutcome::Connected, {true, true, false, true}, 1, "SIM UNIT"},
        {"a file",
         {WorkOffline()},
         {"sound.qvd.cfg"},
         ConnectOutcome::Offline,
         {false, false, true, false},
         1,
         "FROM FILE"},
        {"cancelled", {}, {}, ConnectOutcome::Cancelled, {}, 1, ""},
        {"a refused port, then the unit",
         {Port(kMissingPort), Port(kComPort)},
         {},
         ConnectOutcome::Connected,
         {true, true, false, true},
         2,
         "SIM UNIT"},
        {"a cancelled file dialog, then the unit",
         {WorkOffline(), Port(kComPort)},
         {std::nullopt},
         ConnectOutcome::Connected,
         {true, true, false, true},
         2,
         "SIM UNIT"},
        {"a refused file, then another",
         {WorkOffline(), WorkOffline()},
         {"serious.qvd.cfg", "sound.qvd.cfg"},
         ConnectOutcome::Offline,
         {false, false, true, false},
         2,
         "FROM FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // No answers are scripted, so no case may reach a question on its way to success.
        Script(c.choices, c.files, {});
        EXPECT_EQ(Run(), c.outcome);
        EXPECT_EQ(ui.connectDialogs, c.dialogs);
        EXPECT_EQ(Now(), c.left);
        EXPECT_EQ(out.Unit.UnitName, c.taken);
        // seen[1] exists only when a second dialog came.
        if (c.dialogs > 1) {
            EXPECT_EQ(seen[1], Seen{}) << "when the connect dialog came again";
        }
        EXPECT_EQ(ui.waits, 0);
    }
}

} // namespace
