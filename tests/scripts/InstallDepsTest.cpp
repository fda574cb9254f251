#include "CaseName.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// scripts/install-deps.sh run by bash with a PATH that holds only fakes:
// `id` answers the uid a case gives, `dpkg-query` reports every package
// installed but those a case names missing, `apt-get` and (where a case
// has one) `sudo` only write what they were asked into a log. So a case
// runs as a plain user even under CI's root, and nothing is installed.
class InstallDeps : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/pdu-install-deps-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directory(Bin());
        Fake("id", "[ \"$1\" = -u ] && echo \"$FAKE_UID\"\n");
        // Called as: dpkg-query -W -f='${Status}' PACKAGE
        Fake("dpkg-query", "case \" $FAKE_MISSING \" in *\" $3 \"*) ;; *) printf 'install ok installed' ;; esac\n");
        Fake("apt-get", "echo \"apt-get $*\" >> \"$FAKE_LOG\"\n");
        fs::create_symlink("/usr/bin/env", Bin() / "env");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Bin() const { return root_ / "bin"; }

    void Fake(const std::string& name, const std::string& body)
    {
        const fs::path path = Bin() / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }
    void GiveSudo() { Fake("sudo", "echo \"sudo $*\" >> \"$FAKE_LOG\"\nexec \"$@\"\n"); }

    // Runs the script; its exit status, and what it wrote in output.
    int Run(int uid, const std::string& missing, const std::string& args, std::string& output)
    {
        const std::string command = "/usr/bin/env -i PATH='" + Bin().string() + "' FAKE_UID=" + std::to_string(uid)
            + " FAKE_MISSING='" + missing + "' FAKE_LOG='" + Log().string() + "' /bin/bash '" PDU_INSTALL_DEPS "' "
            + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        char chunk[512];
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            output.append(chunk, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path Log() const { return root_ / "asked.log"; }
    std::string Asked() const
    {
        std::ifstream in(Log());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path root_;
};

struct Case {
    const char* name;
    int uid;
    bool sudo;
    const char* missing; // the packages dpkg-query reports not installed
    const char* args;
    int status;
    const char* asked;   // the log of what apt-get and sudo were asked, in order
    const char* printed; // a part of what the script prints; "" for no check
};

class InstallDepsCases : public InstallDeps, public ::testing::WithParamInterface<Case> {};

TEST_P(InstallDepsCases, AsksAptOnlyForWhatIsMissingAndOnlyWithRoot)
{
    const Case& c = GetParam();
    if (c.sudo)
        GiveSudo();
    std::string output;
    EXPECT_EQ(Run(c.uid, c.missing, c.args, output), c.status) << output;
    EXPECT_EQ(Asked(), c.asked) << output;
    EXPECT_NE(output.find(c.printed), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Users, InstallDepsCases,
    ::testing::Values(
        // A Debian installed with a root password: no sudo, and apt is asked
        // nothing; the user is told the command to run as root.
        Case{"PlainUserWithoutSudo", 1000, false, "cmake", "", 1, "", "needs root, and there is no sudo here"},
        Case{"PlainUserWithoutSudoIsGivenTheCommand", 1000, false, "cmake", "", 1, "",
             "su - -c '" PDU_INSTALL_DEPS "'\n"},
        Case{"PlainUserWithoutSudoIsGivenTheTestCommand", 1000, false, "xvfb", "--tests", 1, "",
             "su - -c '" PDU_INSTALL_DEPS " --tests'\n"},
        Case{"PlainUserWithoutSudoIsToldWhatIsMissing", 1000, false, "cmake libfmt-dev", "", 1, "",
             "missing: cmake libfmt-dev\n"},
        // Nothing missing: any user, no root needed.
        Case{"PlainUserWithNothingMissing", 1000, false, "", "", 0, "", ""},
        Case{"PlainUserWithNothingMissingForTheTests", 1000, false, "", "--tests", 0, "", ""},
        // The first command does not install the test tools.
        Case{"TestToolsMissingWithoutTests", 1000, false, "googletest xvfb clang", "", 0, "", ""},
        Case{"TestToolsMissingWithTests", 0, false, "googletest xvfb clang", "--tests", 0,
             "apt-get update -qq\n"
             "apt-get install -y -qq --no-install-recommends googletest clang xvfb\n",
             ""},
        Case{"RootInstallsWhatIsMissing", 0, false, "cmake libwxgtk3.2-dev", "", 0,
             "apt-get update -qq\n"
             "apt-get install -y -qq --no-install-recommends cmake libwxgtk3.2-dev\n",
             ""},
        Case{"PlainUserWithSudo", 1000, true, "cmake", "", 0,
             "sudo apt-get update -qq\n"
             "apt-get update -qq\n"
             "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends cmake\n"
             "apt-get install -y -qq --no-install-recommends cmake\n",
             ""},
        Case{"UnknownArgument", 0, false, "cmake", "--everything", 2, "", "usage:"}),
    CaseName());

} // namespace
