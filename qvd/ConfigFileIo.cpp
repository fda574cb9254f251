#include "ConfigFileIo.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QvdfLimits.h"

namespace {

// Reads up to n bytes; returns the count read, or -1 on a read error.
long ReadUpTo(int fd, uint8_t* dest, size_t n)
{
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, dest + got, n - got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        got += size_t(r);
    }
    return long(got);
}

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save replaces: a symbolic link is followed so the link stays.
std::string ResolveTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

int CreateTemporary(const std::string& target, std::string& name)
{
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        // Mode 0666 lets the umask decide, as for any newly created file.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

ConfigFileResult ReadConfigFile(int fd, std::vector<uint8_t>& payload)
{
    uint8_t head[4];
    const long got = ReadUpTo(fd, head, sizeof head);
    if (got < 0)
        return ConfigFileResult::ReadFailed;
    if (got < long(sizeof head))
        return ConfigFileResult::ShortFile;
    const uint32_t count = uint32_t(head[0]) | (uint32_t(head[1]) << 8) | (uint32_t(head[2]) << 16)
        | (uint32_t(head[3]) << 24);
    if (count >= uint32_t(kConfigFileCapacity))
        return ConfigFileResult::TooLarge;
    payload.resize(count);
    const long body = ReadUpTo(fd, payload.data(), count);
    if (body < 0)
        return ConfigFileResult::ReadFailed;
    if (body < long(count))
        return ConfigFileResult::ShortFile;
    // Only the counted bytes are the file's content; anything after them is
    // not read, as stored files may carry it.
    return ConfigFileResult::Ok;
}

ConfigFileOutcome WriteConfigFileAtomically(const std::string& path,
                                            const std::function<bool(int fd, ConfigFileResult& why)>& write)
{
    const std::string target = ResolveTarget(path);
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return {ConfigFileResult::OpenFailed, EISDIR}; // what opening it for writing says
    if (exists && !S_ISREG(existing.st_mode))
        return {ConfigFileResult::NotAFile, 0};
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return {ConfigFileResult::OpenFailed, errno};

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return {ConfigFileResult::OpenFailed, errno};
    if (exists)
        ::fchmod(fd, existing.st_mode & 07777);

    ConfigFileOutcome outcome;
    bool ok = write(fd, outcome.Result);
    // A failed write left its errno (or none, see SaveConfigFile); a
    // refusal of the content has none.
    if (!ok && outcome.Result == ConfigFileResult::WriteFailed)
        outcome.Error = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        outcome = {ConfigFileResult::WriteFailed, errno};
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        outcome = {ConfigFileResult::WriteFailed, errno};
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        outcome = {ConfigFileResult::WriteFailed, errno};
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        if (outcome.Result == ConfigFileResult::Ok)
            outcome.Result = ConfigFileResult::WriteFailed;
        return outcome;
    }
    // Make the rename itself durable; the file is in place either way.
    const int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool RefuseConfigFile(ConfigFileResult* result, ConfigFileResult why)
{
    if (result)
        *result = why;
    return false;
}

bool AcceptConfigFile(ConfigFileResult* result)
{
    if (result)
        *result = ConfigFileResult::Ok;
    return true;
}
