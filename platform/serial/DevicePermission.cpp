/*
 * Builds a one-line explanation of why a device node refused the current account. Explain(path)
 * stats the node and resolves its owner and group names. It also gathers the account's effective
 * uid, its session groups and its user-database groups. Advice then walks the same owner, group,
 * other order the kernel uses and picks a single piece of advice. ModeText renders the mode the
 * way ls does.
 */
#include "DevicePermission.h"

#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DevicePermission {
namespace {

constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;
constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;
constexpr mode_t kOtherReadWrite = S_IROTH | S_IWOTH;

// True only when every bit in bits is set, so read permission without write permission does not
// count.
bool Has(mode_t mode, mode_t bits) { return (mode & bits) == bits; }

bool Contains(const std::vector<gid_t>& groups, gid_t group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

char TypeLetter(mode_t mode)
{
    if (S_ISCHR(mode))
        return 'c';
    if (S_ISBLK(mode))
        return 'b';
    if (S_ISDIR(mode))
        return 'd';
    if (S_ISLNK(mode))
        return 'l';
    if (S_ISFIFO(mode))
        return 'p';
    if (S_ISSOCK(mode))
        return 's';
    return '-';
}

// One of rwx, with the set-id or sticky bit in the place of x.
std::string Triplet(mode_t mode, mode_t r, mode_t w, mode_t x, mode_t special, char withX, char withoutX)
{
    std::string text;
    text += (mode & r) ? 'r' : '-';
    text += (mode & w) ? 'w' : '-';
    // With the special bit set, the x place shows withX when execute is also set (for example 's'
    // for setuid) and withoutX when it is not ('S').
    if (mode & special)
        text += (mode & x) ? withX : withoutX;
    else
        text += (mode & x) ? 'x' : '-';
    return text;
}

std::string Advice(const Node& node, const Account& account)
{
    const std::string group = "'" + node.groupName + "'";
    const std::string elsewhere = "Its mode lets your account read and write it, so something else (an access "
                                  "control list or a security policy) refuses it.";
    const std::string reserved = "It is reserved for its owner, " + node.ownerName + ".";
    // The kernel looks at the owner's bits for the owner, else at the
    // group's bits for a member of the group, else at the others' bits.
    if (account.uid == 0)
        return elsewhere;
    // Once the owner matches, only the owner bits decide, even if the group or other bits would
    // allow access.
    if (account.uid == node.owner)
        return Has(node.mode, kOwnerReadWrite) ? elsewhere
                                               : "Its mode does not let its owner, your account, read and write it.";
    // A match in the session groups stops the walk at the group bits; without read-write there,
    // the node is reserved for its owner.
    if (Contains(account.session, node.group))
        return Has(node.mode, kGroupReadWrite) ? elsewhere : reserved;
    // Here the account is neither the owner nor in the node's group for this session, so the other
    // bits apply.
    if (Has(node.mode, kOtherReadWrite))
        return elsewhere;
    // If the group bits also deny read-write, joining the group would not help.
    if (!Has(node.mode, kGroupReadWrite))
        return reserved;
    // Being listed in the user database but missing from the session means the membership was
    // granted after this login.
    if (Contains(account.member, node.group))
        return "Your account is a member of the " + group
            + " group, but not yet in this session: log out and in again for the membership to take effect.";
    return "Ask for your account to be added to the " + group + " group, then log in again.";
}

std::string UserName(uid_t uid)
{
    const passwd* entry = ::getpwuid(uid);
    return entry ? entry->pw_name : std::to_string(uid);
}

std::string GroupName(gid_t gid)
{
    const group* entry = ::getgrgid(gid);
    return entry ? entry->gr_name : std::to_string(gid);
}

Account ThisAccount()
{
    Account account;
    account.uid = ::geteuid();
    account.session.push_back(::getegid());
    // Called with size 0, getgroups only returns the count. If the second call fails, the session
    // keeps only the effective group.
    int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<size_t>(count));
        count = ::getgroups(count, groups.data());
        if (count > 0)
            account.session.insert(account.session.end(), groups.begin(), groups.begin() + count);
    }
    if (const passwd* entry = ::getpwuid(account.uid)) {
        const std::string name = entry->pw_name;
        const gid_t primary = entry->pw_gid;
        // When 16 entries are too few, getgrouplist returns -1 and sets found to the size it
        // needs. The loop grows the buffer until the list fits, and the list is then trimmed to
        // found.
        int found = 16;
        std::vector<gid_t> groups(static_cast<size_t>(found));
        while (::getgrouplist(name.c_str(), primary, groups.data(), &found) < 0 && found > int(groups.size()))
            groups.resize(size_t(found));
        groups.resize(size_t(std::max(found, 0)));
        account.member = groups;
    }
    return account;
}

} // namespace

std::string ModeText(mode_t mode)
{
    std::string text(1, TypeLetter(mode));
    text += Triplet(mode, S_IRUSR, S_IWUSR, S_IXUSR, S_ISUID, 's', 'S');
    text += Triplet(mode, S_IRGRP, S_IWGRP, S_IXGRP, S_ISGID, 's', 'S');
    text += Triplet(mode, S_IROTH, S_IWOTH, S_IXOTH, S_ISVTX, 't', 'T');
    return text;
}

std::string Explain(const Node& node, const Account& account)
{
    return node.path + " is owned by " + node.ownerName + ":" + node.groupName + ", mode " + ModeText(node.mode) + ". "
        + Advice(node, account);
}

std::string Explain(const std::string& path)
{
    // A failed stat gives an empty string, which NoPermissionLine treats as having no explanation.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::string();
    Node node;
    node.path = path;
    node.owner = info.st_uid;
    node.group = info.st_gid;
    node.mode = info.st_mode;
    node.ownerName = UserName(info.st_uid);
    node.groupName = GroupName(info.st_gid);
    return Explain(node, ThisAccount());
}

} // namespace DevicePermission
