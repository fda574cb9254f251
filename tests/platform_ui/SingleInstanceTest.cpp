#include "SingleInstance.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Points $XDG_RUNTIME_DIR and $DISPLAY at a test's own values.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/single-instance-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Save("XDG_RUNTIME_DIR", saved_[0]);
        Save("DISPLAY", saved_[1]);
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("DISPLAY", ":7", 1);
    }
    void TearDown() override
    {
        Restore("XDG_RUNTIME_DIR", saved_[0]);
        Restore("DISPLAY", saved_[1]);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    static void Save(const char* name, std::pair<bool, std::string>& slot)
    {
        const char* value = std::getenv(name);
        slot = {value != nullptr, value ? value : ""};
    }
    static void Restore(const char* name, const std::pair<bool, std::string>& slot)
    {
        if (slot.first)
            setenv(name, slot.second.c_str(), 1);
        else
            unsetenv(name);
    }

    std::string dir_;
    std::pair<bool, std::string> saved_[2];
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstGoes)
{
    {
        SingleInstance first("QVDF-Config");
        ASSERT_TRUE(first.Acquired()) << first.Error();
        SingleInstance second("QVDF-Config");
        EXPECT_FALSE(second.Acquired());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_NE(second.Error().find("another copy"), std::string::npos);
        SingleInstance other("TpzMonitor");
        EXPECT_TRUE(other.Acquired()) << "another program has its own lock";
        setenv("DISPLAY", ":8", 1);
        SingleInstance otherDisplay("QVDF-Config");
        EXPECT_TRUE(otherDisplay.Acquired()) << "one copy per display";
        setenv("DISPLAY", ":7", 1);

        // A separate process, as a second start of the program is.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(SingleInstance("QVDF-Config").Acquired() ? 1 : 0);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process was let in";
    }
    SingleInstance again("QVDF-Config");
    EXPECT_TRUE(again.Acquired()) << "released with the first";
}

TEST_F(SingleInstanceTest, NameAndDisplayCannotLeaveTheLockFolder)
{
    setenv("DISPLAY", "../../x:0.0", 1);
    std::string path = SingleInstance::LockPath("../Evil/name");
    EXPECT_EQ(path, dir_ + "/.._Evil_name-.._.._x_0.0.lock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstance::LockPath("A"), "/tmp/" + std::to_string(getuid()) + "-A-.._.._x_0.0.lock");
}

TEST_F(SingleInstanceTest, ALinkInPlaceOfTheLockFileIsRefused)
{
    std::string target = dir_ + "/elsewhere";
    ASSERT_EQ(symlink(target.c_str(), SingleInstance::LockPath("Linked").c_str()), 0);
    SingleInstance lock("Linked");
    EXPECT_FALSE(lock.Acquired());
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_FALSE(lock.Error().empty());
    struct stat st {};
    EXPECT_NE(stat(target.c_str(), &st), 0) << "nothing created through the link";
}

} // namespace
