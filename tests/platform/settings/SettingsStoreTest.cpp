#include "ComPortSettings.h"
#include "ComPortTable.h"
#include "SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private XDG_CONFIG_HOME for each test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/pdu-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        savedXdg = xdg ? xdg : "";
        hadXdg = xdg != nullptr;
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }
    void TearDown() override
    {
        if (hadXdg)
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root);
        ComPortTable::ClearOverrides();
    }
    std::string FileText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string root, savedXdg;
    bool hadXdg = false;
};

TEST_F(SettingsTest, LivesUnderXdgConfigHomeAndIsCreatedByTheFirstWrite)
{
    std::string path = SettingsStore::DefaultPath();
    EXPECT_EQ(path, root + "/pdu-service-tools/settings.conf");
    SettingsStore store;
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.Get("TpzConfig.EditPassword", "QZVK"), "QZVK");
    EXPECT_FALSE(fs::exists(path)) << "reading creates nothing";

    ASSERT_TRUE(store.Set("TpzConfig.EditPassword", "ABCD")) << store.LastError();
    ASSERT_TRUE(fs::exists(path));
    struct stat info {};
    ASSERT_EQ(stat((root + "/pdu-service-tools").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    SettingsStore again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Get("TpzConfig.EditPassword", "QZVK"), "ABCD");
    // Nothing but the file is left in the folder (no temporary files).
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/pdu-service-tools"), fs::directory_iterator()), 1);
}

TEST_F(SettingsTest, DefaultsToDotConfigWithoutXdgConfigHome)
{
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (!home)
        GTEST_SKIP() << "no HOME";
    EXPECT_EQ(SettingsStore::DefaultPath(), std::string(home) + "/.config/pdu-service-tools/settings.conf");
    setenv("XDG_CONFIG_HOME", "relative/path", 1); // not absolute: ignored
    EXPECT_EQ(SettingsStore::DefaultPath(), std::string(home) + "/.config/pdu-service-tools/settings.conf");
}

TEST_F(SettingsTest, KeepsCommentsAndOrderWhenRewriting)
{
    std::string path = root + "/s.conf";
    std::ofstream(path) << "# my ports\nCOM3 = /dev/ttyUSB5\n\nQvdMonitor.MWQUser=1\nCOM3=/dev/ttyUSB6\n";
    SettingsStore store(path);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Get("COM3"), "/dev/ttyUSB6") << "the later line wins";
    EXPECT_EQ(store.GetInt("QvdMonitor.MWQUser", 0), 1);
    EXPECT_EQ(store.GetInt("COM3", -1), -1);
    ASSERT_TRUE(store.Set("QvdMonitor.MWQUser", "0"));
    ASSERT_TRUE(store.Set("COM4", "/dev/ttyS3"));
    EXPECT_EQ(FileText(path), "# my ports\n\nQvdMonitor.MWQUser=0\nCOM3=/dev/ttyUSB6\nCOM4=/dev/ttyS3\n");
    ASSERT_TRUE(store.Remove("COM3"));
    EXPECT_EQ(FileText(path), "# my ports\n\nQvdMonitor.MWQUser=0\nCOM4=/dev/ttyS3\n");
}

TEST_F(SettingsTest, RefusesKeysAndValuesThatWouldBreakTheFile)
{
    SettingsStore store(root + "/s.conf");
    ASSERT_TRUE(store.Load());
    for (const char* key : {"", "a=b", "line\nbreak", "#comment", " padded"})
        EXPECT_FALSE(store.Set(key, "x")) << '"' << key << '"';
    EXPECT_FALSE(store.Set("key", "two\nlines"));
    EXPECT_FALSE(fs::exists(root + "/s.conf"));
}

TEST_F(SettingsTest, UnwritableFolderIsReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    fs::create_directories(root + "/ro");
    fs::permissions(root + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
    SettingsStore store(root + "/ro/s.conf");
    EXPECT_FALSE(store.Set("a", "b"));
    EXPECT_NE(store.LastError().find("Cannot write"), std::string::npos) << store.LastError();
    EXPECT_EQ(store.Get("a"), "b") << "kept in memory";
}

TEST_F(SettingsTest, ComPortOverridesReachThePortTable)
{
    std::string path = root + "/s.conf";
    std::ofstream(path) << "COM3=/dev/ttyUSB5\nCOM40=/dev/x\nCOM9=\n";
    SettingsStore store(path);
    ASSERT_TRUE(store.Load());
    ComPortTable::SetOverride(7, "/dev/stale");
    unsetenv("PDU_COM3");
    EXPECT_EQ(ComPortSettings::Apply(store), 1);
    EXPECT_EQ(ComPortTable::DevicePath(3), "/dev/ttyUSB5");
    EXPECT_EQ(ComPortTable::DevicePath(7), ComPortTable::DefaultPath(7)) << "old overrides are replaced";
    EXPECT_EQ(ComPortTable::DevicePath(9), ComPortTable::DefaultPath(9));
    // The environment still wins.
    setenv("PDU_COM3", "/dev/pts/9", 1);
    EXPECT_EQ(ComPortTable::DevicePath(3), "/dev/pts/9");
    unsetenv("PDU_COM3");
}

} // namespace
