#include "SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Name and display come from outside; only these characters reach the
// file name, so neither can point the lock elsewhere.
std::string FileNamePart(const std::string& text)
{
    std::string out;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.';
        out += plain ? c : '_';
    }
    return out;
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::string SingleInstance::DisplayKey(const std::string& display)
{
    // [protocol/]host:number[.screen], as the X library reads it.
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return display;
    std::string host = display.substr(0, colon);
    std::string protocol;
    if (size_t slash = host.rfind('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    const std::string rest = display.substr(colon + 1);
    const size_t dot = rest.find('.');
    const std::string number = rest.substr(0, dot);
    if (!AllDigits(number) || (dot != std::string::npos && !AllDigits(rest.substr(dot + 1))))
        return display;
    const bool localProtocol = protocol.empty() || protocol == "unix" || protocol == "local";
    const bool local = localProtocol && (host.empty() || host == "unix");
    const std::string key = local ? std::string() : (protocol.empty() ? host : protocol + "/" + host);
    return key + ":" + std::to_string(std::strtoul(number.c_str(), nullptr, 10));
}

std::string SingleInstance::LockFolder(const std::string& root)
{
    return root + "/pdu-service-tools-" + std::to_string(getuid());
}

std::string SingleInstance::LockPath(const std::string& name, const std::string& root)
{
    const char* display = std::getenv("DISPLAY");
    return LockFolder(root) + "/" + FileNamePart(name) + "@" + FileNamePart(DisplayKey(display ? display : ""))
        + ".lock";
}

bool SingleInstance::OpenFolder(const std::string& folder, int* dirFd)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error_ = Errno(folder);
        return false;
    }
    // Anyone may have made the name first: only a real folder of this user
    // that nobody else may enter is used (never one reached through a link).
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno == ENOTDIR || errno == ELOOP ? folder + ": not a folder of this user" : Errno(folder);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error_ = Errno(folder);
        close(fd);
        return false;
    }
    if (st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        error_ = folder + ": not a private folder of this user";
        close(fd);
        return false;
    }
    *dirFd = fd;
    return true;
}

SingleInstance::SingleInstance(const std::string& name, const std::string& root) : path_(LockPath(name, root))
{
    int dir = -1;
    if (!OpenFolder(LockFolder(root), &dir))
        return;
    const std::string file = path_.substr(path_.rfind('/') + 1);
    int fd = openat(dir, file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    close(dir);
    if (fd < 0) {
        error_ = Errno(path_);
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error_ = Errno(path_);
        close(fd);
        return;
    }
    if (st.st_uid != getuid() || !S_ISREG(st.st_mode)) {
        error_ = path_ + ": not a file of this user";
        close(fd);
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere_ = errno == EWOULDBLOCK;
        error_ = heldElsewhere_ ? path_ + ": another copy is running" : Errno(path_);
        close(fd);
        return;
    }
    fd_ = fd;
}

SingleInstance::~SingleInstance()
{
    // Closing drops the lock; the file stays, so a copy starting right now
    // never locks a file that is about to be removed.
    if (fd_ >= 0)
        close(fd_);
}
