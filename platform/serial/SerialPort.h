#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

// One serial device opened for exclusive use in raw mode: 8 data bits, no
// parity, one stop bit, no flow control, DTR and RTS held on. This is the
// only place that knows termios; everything above speaks bytes.
//
// Every failing call keeps the OS's errno so the caller can say why, e.g.
// EACCES (no permission), EBUSY (another program has the port) or ENOTTY:
// only a terminal device is a port; a path that is not a character device
// (a file, a FIFO, a folder) is refused before it is opened, and a
// character device that is not a terminal (/dev/null) right after.
// Not thread-safe by itself: the owner serialises Open/Close against I/O.
class SerialPort {
public:
    // Which step of Open failed, so a caller can report the classic messages.
    enum class Step { None, Open, Lock, GetAttributes, SetAttributes };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    bool Open(const std::string& path, int baud);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    // Non-blocking read: bytes read (> 0), 0 when nothing is waiting, -1 when
    // the device failed. A hung-up device also reads 0: poll() tells it apart.
    ssize_t Read(uint8_t* dest, size_t n);
    // Writes every byte, waiting for room as needed but at most timeoutMs in
    // all; false (ETIMEDOUT or the OS error) when not all bytes went out.
    bool WriteAll(const uint8_t* src, size_t n, int timeoutMs);
    // Returns when every written byte has left the port.
    bool Drain();

    int LastErrno() const { return errno_; }
    Step LastStep() const { return step_; }
    std::string LastError() const;

    // Opens and closes the device at once: does it exist, is it a terminal,
    // and may we have it?
    static bool Probe(const std::string& path, int* errnoOut);

private:
    // Opens the device and takes the advisory lock; the first steps of Open.
    bool OpenLocked(const std::string& path);
    bool Fail(Step step, int err);

    int fd_ = -1;
    bool exclusive_ = false; // TIOCEXCL set by Open, cleared by Close
    int errno_ = 0;
    Step step_ = Step::None;
};
