#pragma once

#include <string>

// Keeps a program to one running copy per user and display: a lock file
// named from the given name and $DISPLAY, in $XDG_RUNTIME_DIR (or /tmp with
// the user id in the name), held with flock for the object's life. The
// lock goes with the process, so a crashed copy never blocks the next one.
class SingleInstance {
public:
    explicit SingleInstance(const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the only copy (the lock is ours).
    bool Acquired() const { return fd_ >= 0; }
    // Another copy holds the lock (false when the lock file itself failed).
    bool HeldElsewhere() const { return heldElsewhere_; }
    // Why the lock was not taken, errno text included.
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

    // The lock file's path for name under the current environment.
    static std::string LockPath(const std::string& name);

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string path_;
    std::string error_;
};
