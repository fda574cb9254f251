#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Why the user was refused a device node, told from the node's owner, group
// and mode and from the user's groups, with the one step that would help:
// joining the node's group, a new login after joining it, or none (the node
// is reserved for its owner, or something beyond the mode refuses it).
namespace DevicePermission {

struct Node {
    std::string path;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::string ownerName; // the user database's names (numbers without an entry)
    std::string groupName;
};

struct Account {
    uid_t uid = 0;              // the effective user id
    std::vector<gid_t> session; // the groups the process runs with, its own group included
    std::vector<gid_t> member;  // the groups the user database lists the account in
};

// The mode as ls shows it, e.g. "crw-rw----".
std::string ModeText(mode_t mode);

// "<path> is owned by <owner>:<group>, mode <mode>." and the advice.
std::string Explain(const Node& node, const Account& account);

// The same for a device path and the user of this process; empty when the
// node cannot be examined.
std::string Explain(const std::string& path);

} // namespace DevicePermission
