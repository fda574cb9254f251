/*
 * Owns a memory-backed file descriptor from memfd_create, so tests can hand a real fd to code that
 * saves or loads files. The bytes constructor writes its input and rewinds; a short write closes
 * the fd and leaves -1. Bytes rewinds first, so it reads everything written through Fd() wherever
 * the offset was left. Copying is deleted because the destructor closes the one fd it holds.
 */
#pragma once

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// An anonymous in-memory file for the file forms of the configurations.
class MemFile {
public:
    MemFile() : fd_(memfd_create("qvdf-test", MFD_CLOEXEC)) {}
    explicit MemFile(const std::vector<uint8_t>& bytes) : MemFile()
    {
        if (!bytes.empty() && ::write(fd_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            Close();
        Rewind();
    }
    ~MemFile() { Close(); }
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;

    int Fd() const { return fd_; }
    void Rewind() const { ::lseek(fd_, 0, SEEK_SET); }
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> bytes;
        Rewind();
        uint8_t chunk[4096];
        ssize_t n;
        while ((n = ::read(fd_, chunk, sizeof chunk)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        return bytes;
    }
    std::string Text() const
    {
        const std::vector<uint8_t> bytes = Bytes();
        return std::string(bytes.begin(), bytes.end());
    }

private:
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_;
};
