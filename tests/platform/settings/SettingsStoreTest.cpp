/*
 * Tests the settings store: where its file lives, how it reads and rewrites key=value text, which
 * keys and values it refuses, and how it turns down anything that is not a regular file of bounded
 * size. The fixture gives each test a fresh temporary folder as XDG_CONFIG_HOME, then restores the
 * variable and clears the global COM port overrides afterwards. Loads that could block or fill
 * memory run in a death-test child with a capped address space. For a FIFO, a feeder thread writes
 * text so that an open or read in the child returns. One test checks that COM port settings reach
 * the port table and that PDU_COM variables still win over them.
 */
#include "SettingsStore.h"
#include "ComPortSettings.h"
#include "ComPortTable.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pthread.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private XDG_CONFIG_HOME for each test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; root then
        // holds the created folder's name.
        char pattern[] = "/tmp/pdu-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // Whether the variable existed is kept apart from its text, because TearDown restores an
        // empty value with setenv but a missing one with unsetenv.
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
        // Port table overrides are process-wide, so a test's SetOverride or Apply would otherwise
        // carry over into later tests.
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
    // The path is the XDG folder plus "pdu-service-tools/settings.conf".
    EXPECT_EQ(path, root + "/pdu-service-tools/settings.conf");
    SettingsStore store;
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.Get("TpzConfig.EditPassword", "QZVK"), "QZVK");
    // Loading a missing file succeeds, and Get returns the default it is given.
    EXPECT_FALSE(fs::exists(path)) << "reading creates nothing";

    ASSERT_TRUE(store.Set("TpzConfig.EditPassword", "ABCD")) << store.LastError();
    ASSERT_TRUE(fs::exists(path));
    struct stat info {};
    ASSERT_EQ(stat((root + "/pdu-service-tools").c_str(), &info), 0);
    // The first write also creates the program's folder, with mode 0700.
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
    // GetInt falls back to its default when the stored value is not a number, as "/dev/ttyUSB6" is
    // not.
    EXPECT_EQ(store.GetInt("COM3", -1), -1);
    ASSERT_TRUE(store.Set("QvdMonitor.MWQUser", "0"));
    ASSERT_TRUE(store.Set("COM4", "/dev/ttyS3"));
    // The rewrite drops the earlier, overridden COM3 line and keeps the comment, the blank line
    // and the order. MWQUser changes in place, and the new COM4 goes at the end.
    EXPECT_EQ(FileText(path), "# my ports\n\nQvdMonitor.MWQUser=0\nCOM3=/dev/ttyUSB6\nCOM4=/dev/ttyS3\n");
    ASSERT_TRUE(store.Remove("COM3"));
    EXPECT_EQ(FileText(path), "# my ports\n\nQvdMonitor.MWQUser=0\nCOM4=/dev/ttyS3\n");
}

TEST_F(SettingsTest, RefusesKeysAndValuesThatWouldBreakTheFile)
{
    SettingsStore store(root + "/s.conf");
    ASSERT_TRUE(store.Load());
    // The refused keys are: empty, one holding '=', one holding a line break, one starting with
    // '#', and one starting with a blank.
    for (const char* key : {"", "a=b", "line\nbreak", "#comment", " padded"})
        EXPECT_FALSE(store.Set(key, "x")) << '"' << key << '"';
    EXPECT_FALSE(store.Set("key", "two\nlines"));
    // A refused Set writes nothing, so the file is never created.
    EXPECT_FALSE(fs::exists(root + "/s.conf"));
}

TEST_F(SettingsTest, UnwritableFolderIsReported)
{
    // Root bypasses permission bits, so the write would succeed and the test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    fs::create_directories(root + "/ro");
    // The owner can read and enter the folder but cannot create a file in it.
    fs::permissions(root + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
    SettingsStore store(root + "/ro/s.conf");
    EXPECT_FALSE(store.Set("a", "b"));
    EXPECT_NE(store.LastError().find("Cannot write"), std::string::npos) << store.LastError();
    // The failed Set still leaves the value in the store's memory.
    EXPECT_EQ(store.Get("a"), "b") << "kept in memory";
}

TEST_F(SettingsTest, ComPortOverridesReachThePortTable)
{
    std::string path = root + "/s.conf";
    // There are three lines: a valid COM3, COM40, and an empty COM9. Apply's count of 1 shows that
    // only COM3 takes effect.
    std::ofstream(path) << "COM3=/dev/ttyUSB5\nCOM40=/dev/x\nCOM9=\n";
    SettingsStore store(path);
    ASSERT_TRUE(store.Load());
    // A stale override for COM7 is set before Apply, to show that Apply replaces the whole set
    // rather than adding to it.
    ComPortTable::SetOverride(7, "/dev/stale");
    // What another test or the shell left in the environment would win.
    for (const char* variable : {"PDU_COM3", "PDU_COM7", "PDU_COM9"})
        unsetenv(variable);
    EXPECT_EQ(ComPortSettings::Apply(store), 1);
    EXPECT_EQ(ComPortTable::DevicePath(3), "/dev/ttyUSB5");
    EXPECT_EQ(ComPortTable::DevicePath(7), ComPortTable::DefaultPath(7)) << "old overrides are replaced";
    EXPECT_EQ(ComPortTable::DevicePath(9), ComPortTable::DefaultPath(9));
    // The environment still wins.
    setenv("PDU_COM3", "/dev/pts/9", 1);
    // PDU_COM3 beats the override taken from the file.
    EXPECT_EQ(ComPortTable::DevicePath(3), "/dev/pts/9");
    unsetenv("PDU_COM3");
}

// While it lives, writes text into a FIFO as soon as a reader opens it, so
// that a loader blocking in open or read comes back instead of hanging.
class FifoFeeder {
public:
    // The thread opens the write side with O_NONBLOCK. For a FIFO this fails until a reader has it
    // open, so the thread retries every millisecond. It writes once, closes, and ends. The close
    // gives the reader end-of-file after the text.
    FifoFeeder(const std::string& path, std::string text)
        : thread_([this, path, text] {
              // A reader that closes early must not end the test by SIGPIPE.
              sigset_t pipe;
              sigemptyset(&pipe);
              sigaddset(&pipe, SIGPIPE);
              pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
              while (!stop_) {
                  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      (void)!write(fd, text.data(), text.size());
                      close(fd);
                      return;
                  }
                  usleep(1000);
              }
          })
    {
    }
    ~FifoFeeder()
    {
        // stop_ ends the retry loop if no reader ever opened the FIFO, so the join cannot hang.
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Loads the file in a child process with little address space (a file
// without end cannot take the test's memory) and tries a Set after it. The
// child exits 0 when the load was refused for the reason given, COM3 stayed
// unset, and the Set did not write.
[[noreturn]] void LoadRefusedAndExit(const std::string& path, const std::string& why)
{
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves its shadow memory as address space, so the
    // limit only holds in a plain build.
    const rlimit limit{256u << 20, 256u << 20};
    // The cap is 256 MiB of address space. A loader that keeps reading a file with no end fails
    // inside the child instead of in the test process.
    setrlimit(RLIMIT_AS, &limit);
#endif
    SettingsStore store(path);
    const bool loaded = store.Load();
    const std::string error = store.LastError();
    std::fprintf(stderr, "Load: %s\n", error.c_str());
    const bool set = store.Set("COM4", "/dev/ttyUSB0");
    std::fprintf(stderr, "Set: %s\n", store.LastError().c_str());
    // The child exits 0 only when all of these hold: the load failed, the error is exactly the
    // path, ": " and the expected reason, COM3 was not taken in, and the Set failed. std::_Exit
    // skips atexit handlers and static destructors in the forked child.
    std::_Exit(!loaded && error == path + ": " + why && !store.Has("COM3") && !set ? 0 : 1);
}

// Repeats line until the text reaches at least atLeast bytes, so the result may pass the limit by
// up to one line.
std::string Lines(const std::string& line, size_t atLeast)
{
    std::string text;
    while (text.size() < atLeast)
        text += line;
    return text;
}

// What a copy between machines or a slip can leave in place of the file:
// each is named with its reason, the defaults stay, and nothing is written
// over it.
TEST_F(SettingsTest, RefusesAnythingButABoundedRegularFile)
{
    const std::string good = "COM3=/dev/ttyUSB5\n";
    // The first line plus at least kMaxFileBytes of comment lines puts the file strictly over the
    // limit.
    const std::string tooBig = good + Lines("# a comment line of the settings file\n", SettingsStore::kMaxFileBytes);
    const std::string longLine = good + "# " + std::string(SettingsStore::kMaxLineBytes, 'x') + "\n";
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string why;
    } cases[] = {
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file but a folder"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file but a FIFO"},
        {"link-to-dev-zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file but a character device"},
        {"oversized", [&](const std::string& p) { std::ofstream(p) << tooBig; },
         "larger than " + std::to_string(SettingsStore::kMaxFileBytes) + " bytes"},
        {"overlong-line", [&](const std::string& p) { std::ofstream(p) << longLine; },
         "line 2 is longer than " + std::to_string(SettingsStore::kMaxLineBytes) + " bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = root + "/" + c.name + ".conf";
        c.make(path);
        struct stat before {};
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        // Only regular files have text to compare. The FIFO and the device are not read here,
        // because reading would block or never end.
        const std::string text = S_ISREG(before.st_mode) ? FileText(path) : "";
        {
            std::optional<FifoFeeder> feeder;
            // Only the FIFO gets a feeder. Its scope closes before the checks below, which stops
            // and joins the thread.
            if (S_ISFIFO(before.st_mode))
                feeder.emplace(path, good);
            // EXPECT_EXIT runs the load in a child process and matches the reason against the
            // child's stderr, which holds the "Load:" line.
            EXPECT_EXIT(LoadRefusedAndExit(path, c.why), ::testing::ExitedWithCode(0), c.why);
        }
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        // Comparing the lstat type shows that the folder, FIFO or link was neither replaced by a
        // written file nor followed.
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "left as it was";
        if (S_ISREG(before.st_mode)) {
            EXPECT_TRUE(FileText(path) == text) << "the file's text is left as it was";
        }
    }
}

TEST_F(SettingsTest, NeverWritesAFileTheNextLoadWouldRefuse)
{
    const std::string path = root + "/s.conf";
    SettingsStore store(path);
    ASSERT_TRUE(store.Load());
    ASSERT_TRUE(store.Set("COM3", "/dev/ttyUSB5"));
    // This value is longer than kMaxLineBytes, so the line it would make is refused.
    EXPECT_FALSE(store.Set("COM4", "/dev/" + std::string(SettingsStore::kMaxLineBytes, 'x')));
    // Each line is under the line limit. The loop runs until the next Set would push the file past
    // kMaxFileBytes.
    const std::string value(SettingsStore::kMaxLineBytes - 100, 'v');
    int written = 0;
    while (store.Set("Key" + std::to_string(written), value))
        ++written;
    EXPECT_NE(store.LastError().find("larger than"), std::string::npos) << store.LastError();
    // The refused Set left the last good file in place, within the size limit.
    EXPECT_LE(fs::file_size(path), SettingsStore::kMaxFileBytes);
    SettingsStore again(path);
    ASSERT_TRUE(again.Load()) << again.LastError();
    EXPECT_EQ(again.Get("COM3"), "/dev/ttyUSB5");
    EXPECT_FALSE(again.Has("COM4"));
    // The last key that was accepted survives a fresh load.
    EXPECT_EQ(again.Get("Key" + std::to_string(written - 1)), value);
}

} // namespace
