#pragma once

#include <string>

// Keeps a program to one running copy per user and X display: a lock file
// named from the given name and the display, held with flock for the
// object's life. The lock goes with the process, so a crashed copy never
// blocks the next one.
//
// The display is keyed as X names it: host and display number, the screen
// dropped, no host and "unix" the same local display (":1", ":1.0" and
// "unix:1" are one display; "localhost:10", as ssh forwards it, is not
// ":10"). The lock file lives in <root>/pdu-service-tools-<uid> (root
// /tmp), a folder of the user's own that is created private (0700) and is
// used only while it is a real folder of this user that nobody else may
// enter, so another user can neither plant a link in it nor take its lock.
class SingleInstance {
public:
    static constexpr const char* kRoot = "/tmp";

    explicit SingleInstance(const std::string& name, const std::string& root = kRoot);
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

    // The display part of the lock's name for a $DISPLAY value:
    // "<host>:<number>" with an empty host for a local display; a value X
    // would not take is kept as it is.
    static std::string DisplayKey(const std::string& display);
    // The user's lock folder under root.
    static std::string LockFolder(const std::string& root = kRoot);
    // The lock file's path for name under the current $DISPLAY.
    static std::string LockPath(const std::string& name, const std::string& root = kRoot);

private:
    bool OpenFolder(const std::string& folder, int* dirFd);

    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string path_;
    std::string error_;
};
