/*
 * Checks the text that explains why a device node refuses an account. `ModeText` must render a
 * mode as `ls` shows it. `Explain` on a `Node` and an `Account` is checked against fixed nodes.
 * `Explain` on a path reads the node and the process's own user from the system, using a
 * pseudo-terminal whose access the test removes. Every node that `Device` builds is a character
 * device, so each mode text starts with 'c'.
 */
#include "DevicePermission.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using DevicePermission::Account;
using DevicePermission::Node;

// Fixed numeric ids stand in for the system's groups. Each `Node` also carries the owner and group
// names, so the expected text doesn't depend on the machine's group database. `kUser` serves both
// as the user id and as that user's own group.
constexpr gid_t kDialout = 20, kUucp = 14, kTty = 5, kUser = 1000;

// ORs `S_IFCHR` into the permission bits, so 0660 becomes "crw-rw----" in the text.
Node Device(const char* path, uid_t owner, gid_t group, mode_t mode, const char* ownerName, const char* groupName)
{
    return Node{path, owner, group, S_IFCHR | mode, ownerName, groupName};
}

TEST(DevicePermission, ModeAsLsShowsIt)
{
    // The cases cover each file type letter and the special bits. The setuid, setgid and sticky
    // letters are lower case (s, t) when the execute bit under them is set and upper case (S, T)
    // when it is not, e.g. 04644 gives "-rwSr--r--".
    const struct {
        mode_t mode;
        const char* text;
    } cases[] = {
        {S_IFCHR | 0660, "crw-rw----"},  {S_IFCHR | 0600, "crw-------"},  {S_IFCHR | 0620, "crw--w----"},
        {S_IFREG | 04755, "-rwsr-xr-x"}, {S_IFREG | 04644, "-rwSr--r--"}, {S_IFREG | 02750, "-rwxr-s---"},
        {S_IFDIR | 01777, "drwxrwxrwt"}, {S_IFDIR | 01770, "drwxrwx--T"}, {S_IFIFO | 0644, "prw-r--r--"},
        {S_IFBLK | 0660, "brw-rw----"},
    };
    // `std::oct` makes a failing case print its mode in octal, as it is written in the table.
    for (const auto& c : cases)
        EXPECT_EQ(DevicePermission::ModeText(c.mode), c.text) << std::oct << c.mode;
}

// What the user is told for each way a node and an account can meet: the
// group is advised only when its access would help and the account is not
// in it yet.
TEST(DevicePermission, SaysWhatIsTrueAndWhatWouldHelp)
{
    const Node usb = Device("/dev/ttyUSB0", 0, kDialout, 0660, "root", "dialout");
    const Node rootOnly = Device("/dev/ttyS0", 0, 0, 0600, "root", "root");
    const Node console = Device("/dev/tty1", 0, kTty, 0620, "root", "tty");
    const Node open = Device("/dev/ttyACM0", 0, kDialout, 0666, "root", "dialout");
    const Node arch = Device("/dev/ttyUSB1", 0, kUucp, 0660, "root", "uucp");
    const Node mine = Device("/dev/pts/4", kUser, kTty, 0000, "engineer", "tty");
    // The second list is the groups of the current session and the third the groups the account
    // belongs to now, as the case added since the login shows: `kDialout` only in the third list
    // yields the "log out and in again" advice.
    const Account plain{kUser, {kUser}, {kUser}};
    const Account addedSinceLogin{kUser, {kUser}, {kUser, kDialout}};
    const Account inDialout{kUser, {kUser, kDialout}, {kUser, kDialout}};
    const Account inTty{kUser, {kUser, kTty}, {kUser, kTty}};
    const Account root{0, {0}, {0}};
    // The ending used whenever the mode already grants the account read and write, whether through
    // the group, the other bits or being root.
    const std::string elsewhere = "Its mode lets your account read and write it, so something else (an access "
                                  "control list or a security policy) refuses it.";
    // The group is advised only when its bits give both read and write. With 0600 or 0620 the text
    // says the node is reserved for its owner, even when the account is in the node's group.
    const struct {
        const char* name;
        Node node;
        Account account;
        std::string text;
    } cases[] = {
        {"not in the group", usb, plain,
         "/dev/ttyUSB0 is owned by root:dialout, mode crw-rw----. Ask for your account to be added to the "
         "'dialout' group, then log in again."},
        {"added to the group since the login", usb, addedSinceLogin,
         "/dev/ttyUSB0 is owned by root:dialout, mode crw-rw----. Your account is a member of the 'dialout' "
         "group, but not yet in this session: log out and in again for the membership to take effect."},
        {"in the group already", usb, inDialout,
         "/dev/ttyUSB0 is owned by root:dialout, mode crw-rw----. " + elsewhere},
        {"the group of another system", arch, plain,
         "/dev/ttyUSB1 is owned by root:uucp, mode crw-rw----. Ask for your account to be added to the 'uucp' "
         "group, then log in again."},
        {"root alone", rootOnly, plain,
         "/dev/ttyS0 is owned by root:root, mode crw-------. It is reserved for its owner, root."},
        {"root alone, the account in its group", rootOnly, Account{kUser, {kUser, 0}, {kUser, 0}},
         "/dev/ttyS0 is owned by root:root, mode crw-------. It is reserved for its owner, root."},
        {"group may only write", console, plain,
         "/dev/tty1 is owned by root:tty, mode crw--w----. It is reserved for its owner, root."},
        {"group may only write, the account in it", console, inTty,
         "/dev/tty1 is owned by root:tty, mode crw--w----. It is reserved for its owner, root."},
        {"everybody may", open, plain, "/dev/ttyACM0 is owned by root:dialout, mode crw-rw-rw-. " + elsewhere},
        {"the account's own node", mine, plain,
         "/dev/pts/4 is owned by engineer:tty, mode c---------. Its mode does not let its owner, your account, "
         "read and write it."},
        {"root", rootOnly, root, "/dev/ttyS0 is owned by root:root, mode crw-------. " + elsewhere},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DevicePermission::Explain(c.node, c.account), c.text) << c.name;
}

// A path that does not exist gives an empty text rather than an error line.
TEST(DevicePermission, ExaminesTheNodeAndTheUserOfThisProcess)
{
    EXPECT_EQ(DevicePermission::Explain("/dev/pdu-no-such-port"), "");
    int master = -1, slave = -1;
    char name[128] = {};
    // The pty's slave belongs to this process's user, so `chmod` to 0 is allowed and leaves even
    // the owner no access.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    ASSERT_EQ(chmod(name, 0), 0);
    const std::string text = DevicePermission::Explain(name);
    // `rfind` with position 0 tests for a prefix: the result is 0 only when the text starts with
    // the name.
    EXPECT_EQ(text.rfind(std::string(name) + " is owned by ", 0), 0u) << text;
    EXPECT_NE(text.find(", mode c---------. "), std::string::npos) << text;
    // Root is granted access regardless of the mode, so the owner sentence is checked only for
    // other users.
    if (geteuid() != 0) {
        EXPECT_NE(text.find("does not let its owner, your account"), std::string::npos) << text;
    }
    close(slave);
    close(master);
}

} // namespace
