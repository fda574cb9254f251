// The file commands after the file dialog: extension test, refusals,
// findings, and the safe save.
#include "FileFlows.h"

#include "QvdfConfig.h"
#include "ScriptUi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace qvdf_config;

namespace {

TEST(FileFlows, ExtensionTest)
{
    // The extension match ignores case and counts only at the end of the whole path. ".qvd.cfg"
    // alone passes, but "qvd.cfg" without the leading dot fails, and so does a folder named with
    // the extension.
    const std::pair<const char*, bool> cases[] = {
        {"unit.qvd.cfg", true},     {"unit.QVD.CFG", true}, {"/a/b/unit.Qvd.Cfg", true},
        {".qvd.cfg", true},         {"unit.cfg", false},    {"unit.qvd.cfg.bak", false},
        {"/x.qvd.cfg/unit", false}, {"qvd.cfg", false},     {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasConfigExtension(c.first), c.second) << c.first;
}

class FileFlowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in pattern in place, so pattern names the new folder
        // afterwards; a nullptr return means nothing was created.
        char pattern[] = "/tmp/qvdf-flows-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/unit.qvd.cfg";
        // Defaults give a configuration with no findings: SaveAndLoadBack shows that loading it
        // raises no message.
        sound.SetDefaults();
    }
    // The "(void)!" casts away system's result even where that result is marked must-use.
    void TearDown() override { (void)!::system(("rm -rf " + dir).c_str()); }

    std::string Bytes(const std::string& p) const
    {
        // A file that cannot be opened yields an empty string, because the stream iterator starts
        // at its end.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& p, const std::string& bytes) const { std::ofstream(p, std::ios::binary) << bytes; }

    // A load or save of a file that cannot be opened: refused with one
    // error box that reads message.
    struct OpenFailure {
        bool save;
        std::string file;
        std::string message;
    };
    // Runs either the save or the load, which must return false and show exactly one box with the
    // exact text and the Error icon.
    void ExpectRefused(const OpenFailure& c)
    {
        SCOPED_TRACE(c.file);
        ScriptUi refused;
        QvdfConfig out;
        EXPECT_FALSE(c.save ? SaveConfigToFile(c.file, sound, refused) : LoadConfigFromFile(c.file, out, refused));
        ASSERT_EQ(refused.messages.size(), 1u);
        EXPECT_EQ(refused.messages[0].first, c.message);
        EXPECT_EQ(refused.messages[0].second, FlowUi::Icon::Error);
    }

    std::string dir, path;
    QvdfConfig sound;
    ScriptUi ui;
};

TEST_F(FileFlowsTest, SaveAndLoadBack)
{
    ASSERT_TRUE(SaveConfigToFile(path, sound, ui));
    // A successful save reports the path in a box with no icon.
    EXPECT_EQ(ui.LastMessage(), "Successfully saved configuration to: " + path);
    EXPECT_EQ(ui.messages.back().second, FlowUi::Icon::None);
    QvdfConfig loaded;
    ScriptUi load;
    ASSERT_TRUE(LoadConfigFromFile(path, loaded, load)) << load.LastMessage();
    // A clean load shows no message at all.
    EXPECT_TRUE(load.messages.empty());
    EXPECT_EQ(loaded.Panels[1].Panel.PanelSize, sound.Panels[1].Panel.PanelSize);
}

TEST_F(FileFlowsTest, SaveRefusals)
{
    // The known old bytes let each refusal below prove the file was left untouched.
    Write(path, "old bytes");
    ASSERT_TRUE(SaveConfigToFile(dir + "/other.qvd.cfg", sound, ui));

    ScriptUi wrongName;
    EXPECT_FALSE(SaveConfigToFile(dir + "/unit.cfg", sound, wrongName));
    EXPECT_EQ(wrongName.LastMessage(), "QVDF files must have the '.qvd.cfg' extension");
    // access returning non-zero shows that a refused name creates no file.
    EXPECT_NE(::access((dir + "/unit.cfg").c_str(), F_OK), 0);

    // A configuration the file cannot hold is refused, and says why; the
    // old file stays as it was.
    QvdfConfig huge = sound;
    // Every panel gets 42 breakers with 1000-character names, which is more than a file can hold.
    for (PanelBlock& b : huge.Panels) {
        b.Panel.BreakerCnt = 42;
        for (int i = 0; i < 42; ++i)
            b.Breakers[i].Name = std::string(1000, 'N');
    }
    QvdfConfig crowded = sound;
    crowded.Panels[1].Panel.BreakerCnt = 50; // panel A keeps its small size
    const struct {
        const char* what;
        const QvdfConfig& config;
        std::string reason;
    } refused[] = {
        {"too large", huge, "The configuration does not fit into a configuration file."},
        {"breakers past panel A's records", crowded,
         "A panel uses more breakers than the file can hold: panel A must be a large panel to save more than 42 "
         "breakers on a panel."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        ScriptUi failed;
        EXPECT_FALSE(SaveConfigToFile(path, c.config, failed));
        // The refusal reads "Failed to save configuration to:", the path, a blank line and the
        // reason. Its icon is None, unlike the Error icon of an open failure.
        EXPECT_EQ(failed.LastMessage(), "Failed to save configuration to: " + path + "\n\n" + c.reason);
        EXPECT_EQ(failed.messages.back().second, FlowUi::Icon::None);
        EXPECT_EQ(Bytes(path), "old bytes");
    }
}

TEST_F(FileFlowsTest, LoadRefusals)
{
    const std::string saved = dir + "/saved.qvd.cfg";
    // The truncated and renamed copies below are cut from a file the save itself wrote.
    ASSERT_TRUE(SaveConfigToFile(saved, sound, ui));
    const std::string whole = Bytes(saved);
    Write(dir + "/short.qvd.cfg", whole.substr(0, whole.size() / 2));
    // The full bytes under a wrong name are refused on the extension alone.
    Write(dir + "/unit.cfg", whole);
    // An empty file gets the same cut-short reason as a half file.
    Write(dir + "/empty.qvd.cfg", "");
    std::string unknown = whole;
    unknown[4] = char(0x7f); // the schema word follows the byte count
    Write(dir + "/schema.qvd.cfg", unknown);
    const std::string cutShort =
        "\n\nThe file is cut short: it ends before its byte count, or before the bytes that count says.";

    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {dir + "/unit.cfg", "Only QVDF configuration files with the '.qvd.cfg' extension are supported"},
        {dir + "/short.qvd.cfg", "Failed to load configuration from: " + dir + "/short.qvd.cfg" + cutShort},
        {dir + "/empty.qvd.cfg", "Failed to load configuration from: " + dir + "/empty.qvd.cfg" + cutShort},
        {dir + "/schema.qvd.cfg",
         "Failed to load configuration from: " + dir
             + "/schema.qvd.cfg\n\nThe file's schema version is not one this program reads."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptUi refused;
        QvdfConfig out;
        EXPECT_FALSE(LoadConfigFromFile(c.file, out, refused));
        EXPECT_EQ(refused.LastMessage(), c.message);
        // A load refused for any of these reasons asks no question.
        EXPECT_TRUE(refused.questions.empty());
    }
}

// A file that cannot be opened is named with the system's reason under it.
TEST_F(FileFlowsTest, OpenFailuresSayWhy)
{
    // A folder with the right extension passes the name test, so only the open failure can refuse
    // it.
    const std::string folder = dir + "/folder.qvd.cfg";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string kLoad = "Could not open configuration file: ", kSave = "Could not open output file: ";
    // The reason lines are the system's standard texts for a missing path and for a directory.
    const std::string kMissing = "\n\nNo such file or directory", kFolder = "\n\nIs a directory";
    const OpenFailure cases[] = {
        {false, dir + "/missing.qvd.cfg", kLoad + dir + "/missing.qvd.cfg" + kMissing},
        {false, dir + "/none/unit.qvd.cfg", kLoad + dir + "/none/unit.qvd.cfg" + kMissing},
        {false, folder, kLoad + folder + kFolder},
        {true, dir + "/none/unit.qvd.cfg", kSave + dir + "/none/unit.qvd.cfg" + kMissing},
        {true, folder, kSave + folder + kFolder},
    };
    for (const OpenFailure& c : cases)
        ExpectRefused(c);
}

TEST_F(FileFlowsTest, PermissionRefusalsSayWhy)
{
    // Root ignores permission bits, so none of the denials below would happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read and write any file";
    ASSERT_TRUE(SaveConfigToFile(path, sound, ui));
    ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
    const std::string locked = dir + "/locked";
    // Mode 0500 lets the folder be read and entered but not written, so a file cannot be created
    // inside it. It is set back to 0700 at the end so TearDown can remove it.
    ASSERT_EQ(::mkdir(locked.c_str(), 0500), 0);
    const std::string kDenied = "\n\nPermission denied";
    const OpenFailure cases[] = {
        {false, path, "Could not open configuration file: " + path + kDenied},
        {true, path, "Could not open output file: " + path + kDenied},
        {true, locked + "/unit.qvd.cfg", "Could not open output file: " + locked + "/unit.qvd.cfg" + kDenied},
    };
    for (const OpenFailure& c : cases)
        ExpectRefused(c);
    ::chmod(locked.c_str(), 0700);
}

TEST_F(FileFlowsTest, LoadWithFindings)
{
    QvdfConfig minor = sound;
    minor.Cts[60].SignalPath = 5;
    ASSERT_TRUE(SaveConfigToFile(path, minor, ui));

    ScriptUi declined;
    declined.answers = {false};
    QvdfConfig out;
    // Declining the corrections refuses the load and shows an Information box that names only the
    // file.
    EXPECT_FALSE(LoadConfigFromFile(path, out, declined));
    ASSERT_EQ(declined.questions.size(), 1u);
    EXPECT_EQ(declined.LastMessage(), "The configuration file  'unit.qvd.cfg'  has not been loaded.");
    EXPECT_EQ(declined.messages.back().second, FlowUi::Icon::Information);

    ScriptUi accepted;
    accepted.answers = {true};
    QvdfConfig corrected;
    // Accepting loads the corrected configuration, with the CT's signal path set to 0.
    ASSERT_TRUE(LoadConfigFromFile(path, corrected, accepted));
    EXPECT_EQ(corrected.Cts[60].SignalPath, 0);

    QvdfConfig serious = sound;
    serious.Panels[1].Panel.Connector1Type = 11;
    ASSERT_TRUE(SaveConfigToFile(path, serious, ui));
    ScriptUi refused;
    // Serious findings refuse the load without a question.
    EXPECT_FALSE(LoadConfigFromFile(path, out, refused));
    EXPECT_TRUE(refused.questions.empty());
    // The exact text, including the trailing spaces and the "\r\n" after the finding, is part of
    // what the test checks.
    EXPECT_EQ(refused.LastMessage(),
              "The configuration has the following serious errors which must be modified using the MWQ "
              "Configuration Tool:    \n\nPanel B: Branch connector 1 has unknown interface board type: 11\r\n"
              "\nThe configuration file  'unit.qvd.cfg'  will not been loaded.    ");

    QvdfConfig noPanels = sound;
    noPanels.Panels[0].Panel.Installed = false;
    noPanels.Panels[1].Panel.Installed = false;
    ASSERT_TRUE(SaveConfigToFile(path, noPanels, ui));
    ScriptUi none;
    // A configuration with no panel installed is refused even though nothing else in it is at
    // fault.
    EXPECT_FALSE(LoadConfigFromFile(path, out, none));
    EXPECT_EQ(none.LastMessage(), "The selected configuration does not have ANY panels installed");
}

} // namespace
