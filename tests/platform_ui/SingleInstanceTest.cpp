/*
 * Tests a lock that lets one copy of a named program run per user and per display. Each test
 * builds SingleInstance objects, or forks a child that builds one, and reads back Acquired,
 * HeldElsewhere, Error and the paths the lock uses. The fixture gives every test a fresh temporary
 * folder as the lock root, points $XDG_RUNTIME_DIR at it and sets $DISPLAY to ":7", then puts both
 * variables back afterwards. Forked children stand for a second start of the program, so the lock
 * is checked across processes as well as within one.
 */
#include "SingleInstance.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives a test its own lock root and $DISPLAY, and a $XDG_RUNTIME_DIR that
// the lock must not depend on.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place, so after the call pattern holds the name of the
        // folder it made; the ASSERT ends SetUp if that fails.
        char pattern[] = "/tmp/single-instance-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Both variables are saved before they are overwritten, so that TearDown can restore each
        // one, or unset it if it was unset.
        Save("XDG_RUNTIME_DIR", saved_[0]);
        Save("DISPLAY", saved_[1]);
        setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
        setenv("DISPLAY", ":7", 1);
    }
    void TearDown() override
    {
        Restore("XDG_RUNTIME_DIR", saved_[0]);
        Restore("DISPLAY", saved_[1]);
        // chmod -R u+rwx runs first so that rm -rf can enter and delete anything a test left
        // without owner permissions.
        std::system(("chmod -R u+rwx '" + root_ + "'; rm -rf '" + root_ + "'").c_str());
    }
    static void Save(const char* name, std::pair<bool, std::string>& slot)
    {
        const char* value = std::getenv(name);
        // Whether the variable is set is kept apart from its value, because an unset variable and
        // an empty one are not the same to the code under test.
        slot = {value != nullptr, value ? value : ""};
    }
    static void Restore(const char* name, const std::pair<bool, std::string>& slot)
    {
        if (slot.first)
            setenv(name, slot.second.c_str(), 1);
        else
            unsetenv(name);
    }
    // Whether a separate process, as a second start of the program is,
    // gets the lock under the given display and runtime folder.
    static bool AcquiredElsewhere(const std::string& name, const std::string& root, const char* display,
                                  const char* runtime)
    {
        pid_t child = fork();
        if (child == 0) {
            // Only the child's environment changes, so the parent's variables stay as the fixture
            // set them.
            setenv("DISPLAY", display, 1);
            setenv("XDG_RUNTIME_DIR", runtime, 1);
            // The child reports through its exit status: 1 when it got the lock and 0 when it was
            // refused. _exit skips atexit handlers and the flushing of the parent's stdio buffers
            // in the child.
            _exit(SingleInstance(name, root).Acquired() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Anything other than a normal exit with 0, including a crash in the child, counts as
        // acquired here.
        return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::string root_;
    // Slot 0 holds $XDG_RUNTIME_DIR and slot 1 holds $DISPLAY.
    std::pair<bool, std::string> saved_[2];
};

// Within one process a second lock of the same name and display is refused, while a different name
// or a different display gets its own lock. A forked process is refused as well. Once the block
// ends and first is destroyed, the same lock can be taken again.
TEST_F(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstGoes)
{
    {
        SingleInstance first("QVDF-Config", root_);
        ASSERT_TRUE(first.Acquired()) << first.Error();
        SingleInstance second("QVDF-Config", root_);
        EXPECT_FALSE(second.Acquired());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_NE(second.Error().find("another copy"), std::string::npos);
        SingleInstance other("TpzMonitor", root_);
        EXPECT_TRUE(other.Acquired()) << "another program has its own lock";
        // The display is read when each lock is built: otherDisplay is made under ":8", and ":7"
        // is put back for the forked check that follows.
        setenv("DISPLAY", ":8", 1);
        SingleInstance otherDisplay("QVDF-Config", root_);
        EXPECT_TRUE(otherDisplay.Acquired()) << "one copy per display";
        setenv("DISPLAY", ":7", 1);
        EXPECT_FALSE(AcquiredElsewhere("QVDF-Config", root_, ":7", root_.c_str())) << "the other process was let in";
    }
    SingleInstance again("QVDF-Config", root_);
    EXPECT_TRUE(again.Acquired()) << "released with the first";
}

TEST_F(SingleInstanceTest, DisplaysAreKeyedAsXNamesThem)
{
    // The screen number after the dot is dropped, and "unix:", "unix/:" and leading zeros all give
    // the local form. For example, "unix:1.0" becomes ":1". A named host or a "tcp/" prefix keeps
    // the key apart from the local display. A value that does not parse as expected, such as "",
    // "nonsense" or ":1.x", is kept exactly as given.
    const struct {
        const char* display;
        const char* key;
    } cases[] = {
        {":1", ":1"},
        {":1.0", ":1"},
        {":1.2", ":1"},
        {"unix:1", ":1"},
        {"unix:1.0", ":1"},
        {"unix/:1", ":1"},
        {":01", ":1"},
        {":10", ":10"},
        {"localhost:10.0", "localhost:10"}, // a display forwarded by ssh, not the local :10
        {"pc7.example.org:0.0", "pc7.example.org:0"},
        {"tcp/pc7:2", "tcp/pc7:2"},
        {"", ""},
        {"nonsense", "nonsense"},
        {":x", ":x"},
        {":1.x", ":1.x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleInstance::DisplayKey(c.display), c.key) << '"' << c.display << '"';
}

// One display under two of its names, and a runtime folder that differs
// between the two starts (as it does between a desktop session and a
// terminal opened over su or ssh): still one copy. The lock lives in the
// user's own folder, so this takes the default one.
TEST_F(SingleInstanceTest, OneDisplayUnderTwoNamesIsOneLock)
{
    // kRoot is shared by every run, so the process id in the name keeps this lock apart from locks
    // taken by other runs.
    const std::string name = "SingleInstanceTest-" + std::to_string(getpid());
    const std::string otherRuntime = root_ + "/other-runtime";
    ASSERT_EQ(mkdir(otherRuntime.c_str(), 0700), 0);
    setenv("DISPLAY", ":1", 1);
    SingleInstance first(name);
    ASSERT_TRUE(first.Acquired()) << first.Error();
    EXPECT_FALSE(AcquiredElsewhere(name, SingleInstance::kRoot, ":1.0", root_.c_str()));
    EXPECT_FALSE(AcquiredElsewhere(name, SingleInstance::kRoot, "unix:1", root_.c_str()));
    // Only the runtime folder differs in this call, and the lock is still refused, so the lock
    // path does not depend on $XDG_RUNTIME_DIR.
    EXPECT_FALSE(AcquiredElsewhere(name, SingleInstance::kRoot, ":1", otherRuntime.c_str()));
    EXPECT_TRUE(AcquiredElsewhere(name, SingleInstance::kRoot, ":2.0", root_.c_str()));
    // Both lock files are removed from the shared root. The second path is computed while $DISPLAY
    // is ":2", so that LockPath names the file made for the ":2.0" child.
    unlink(first.Path().c_str());
    setenv("DISPLAY", ":2", 1);
    unlink(SingleInstance::LockPath(name).c_str());
}

TEST_F(SingleInstanceTest, NameAndDisplayCannotLeaveTheLockFolder)
{
    setenv("DISPLAY", "../../x:0.0", 1);
    const std::string path = SingleInstance::LockPath("../Evil/name", root_);
    // Each "/" and ":" in the name and the display key becomes "_". Here "../../x:0.0" gives the
    // key "../../x:0", which becomes ".._.._x_0". The dots that remain cannot climb out of the
    // folder once no slash is left.
    EXPECT_EQ(path, root_ + "/pdu-service-tools-" + std::to_string(getuid()) + "/.._Evil_name@.._.._x_0.lock");
    // The last slash comes right after the folder, so the file name itself holds no slash.
    EXPECT_EQ(path.rfind('/'), SingleInstance::LockFolder(root_).size());
}

TEST_F(SingleInstanceTest, ALinkInPlaceOfTheLockFileIsRefused)
{
    ASSERT_EQ(mkdir(SingleInstance::LockFolder(root_).c_str(), 0700), 0);
    std::string target = root_ + "/elsewhere";
    // The link is made in the exact place of the lock file, pointing at a target that does not
    // exist.
    ASSERT_EQ(symlink(target.c_str(), SingleInstance::LockPath("Linked", root_).c_str()), 0);
    SingleInstance lock("Linked", root_);
    EXPECT_FALSE(lock.Acquired());
    // A refused link is an error, not a sign of another copy, so HeldElsewhere stays false.
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_FALSE(lock.Error().empty());
    struct stat st {};
    EXPECT_NE(stat(target.c_str(), &st), 0) << "nothing created through the link";
}

// What another user of the machine could have made under the folder's name
// before the program first ran: each is refused and nothing is made in it.
TEST_F(SingleInstanceTest, AFolderThatIsNotPrivateToTheUserIsRefused)
{
    // Each case plants something at the folder's path before the lock is built. Any lock file made
    // through a link would appear under planted.
    const std::string folder = SingleInstance::LockFolder(root_);
    const std::string planted = root_ + "/planted";
    const struct {
        const char* name;
        void (*make)(const std::string& folder, const std::string& planted);
        bool needsRoot;
    } cases[] = {
        {"a link to another folder",
         [](const std::string& f, const std::string& p) {
             mkdir(p.c_str(), 0700);
             symlink(p.c_str(), f.c_str());
         },
         false},
        {"a folder others may enter",
         [](const std::string& f, const std::string&) {
             mkdir(f.c_str(), 0700);
             chmod(f.c_str(), 0777);
         },
         false},
        {"a folder of another user",
         [](const std::string& f, const std::string&) {
             mkdir(f.c_str(), 0700);
             (void)!chown(f.c_str(), 65534, 65534);
         },
         true},
        {"a file", [](const std::string& f, const std::string&) { close(open(f.c_str(), O_CREAT | O_WRONLY, 0600)); },
         false},
        {"a FIFO", [](const std::string& f, const std::string&) { mkfifo(f.c_str(), 0600); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Handing a folder to another owner needs privilege, so that case runs only as root.
        if (c.needsRoot && geteuid() != 0)
            continue;
        c.make(folder, planted);
        SingleInstance lock("QVDF-Config", root_);
        EXPECT_FALSE(lock.Acquired());
        EXPECT_FALSE(lock.HeldElsewhere()) << "the program runs as the only copy";
        EXPECT_NE(lock.Error().find(folder), std::string::npos) << lock.Error();
        struct stat st {};
        // The ":7" display becomes "_7" in the file name.
        EXPECT_NE(stat((planted + "/QVDF-Config@_7.lock").c_str(), &st), 0) << "nothing made through a link";
        // Removes what the case planted so the next case starts from an empty root.
        std::system(("rm -rf '" + folder + "' '" + planted + "'").c_str());
    }
}

} // namespace
