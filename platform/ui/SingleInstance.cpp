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
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.';
        out += plain ? c : '_';
    }
    return out;
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

} // namespace

std::string SingleInstance::LockPath(const std::string& name)
{
    const char* display = std::getenv("DISPLAY");
    std::string file = FileNamePart(name) + "-" + FileNamePart(display ? display : "") + ".lock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/" + file;
    return "/tmp/" + std::to_string(getuid()) + "-" + file;
}

SingleInstance::SingleInstance(const std::string& name) : path_(LockPath(name))
{
    // /tmp is shared: never follow a link, and only a file of our own counts.
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
