// POSIX termios implementation of SerialPort.
#include "SerialPort.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct BaudEntry {
    int baud;
    speed_t speed;
};

const BaudEntry kBauds[] = {
    {1200, B1200},   {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool LookupBaud(int baud, speed_t& speed)
{
    for (const BaudEntry& e : kBauds) {
        if (e.baud == baud) {
            speed = e.speed;
            return true;
        }
    }
    return false;
}

// Pseudo-terminals and some adapters refuse the modem-line and exclusivity
// ioctls; that means "not supported here", not a failed open.
bool NotSupported(int err) { return err == ENOTTY || err == EINVAL || err == ENOTSUP; }

// USB adapters hold received bytes for up to 16 ms unless asked for low
// latency, which costs seconds over the hundreds of exchanges of a transfer.
// Pseudo-terminals and other drivers have no such setting; the port works
// as well without it, so a refusal is not a failure.
void RequestLowLatency(int fd)
{
    serial_struct serial;
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0 || (serial.flags & ASYNC_LOW_LATENCY) != 0)
        return;
    serial.flags |= ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &serial);
}

} // namespace

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Fail(Step step, int err)
{
    step_ = step;
    errno_ = err;
    Close();
    return false;
}

bool SerialPort::Open(const std::string& path, int baud)
{
    Close();
    step_ = Step::None;
    errno_ = 0;

    if (!OpenLocked(path))
        return false;
    if (::ioctl(fd_, TIOCEXCL) == 0)
        exclusive_ = true;
    else if (!NotSupported(errno))
        return Fail(Step::Lock, errno);

    termios tio;
    if (::tcgetattr(fd_, &tio) != 0)
        return Fail(Step::GetAttributes, errno);

    speed_t speed;
    if (!LookupBaud(baud, speed))
        return Fail(Step::SetAttributes, EINVAL);

    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0)
        return Fail(Step::SetAttributes, errno);

    int lines = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(fd_, TIOCMBIS, &lines) != 0 && !NotSupported(errno))
        return Fail(Step::SetAttributes, errno);

    RequestLowLatency(fd_);
    ::tcflush(fd_, TCIOFLUSH);
    return true;
}

bool SerialPort::OpenLocked(const std::string& path)
{
    // Only a terminal is a serial port. A file, FIFO or folder named by
    // mistake is not even opened for writing; what was opened is checked
    // again, as the name may point elsewhere by then.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Fail(Step::Open, errno);
    if (!S_ISCHR(info.st_mode))
        return Fail(Step::Open, ENOTTY);
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return Fail(Step::Open, errno);
    if (::fstat(fd_, &info) != 0 || !S_ISCHR(info.st_mode))
        return Fail(Step::Open, ENOTTY);
    // A character device without terminal attributes (/dev/null) is no port.
    termios tio;
    if (::tcgetattr(fd_, &tio) != 0)
        return Fail(Step::GetAttributes, ENOTTY);
    // No sharing: the advisory lock also keeps out a second tool run as root,
    // which TIOCEXCL alone does not.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return Fail(Step::Lock, errno == EWOULDBLOCK ? EBUSY : errno);
    return true;
}

void SerialPort::Close()
{
    if (fd_ >= 0) {
        // The exclusive mode stays with the terminal while any other program
        // still holds it open, and would keep every later open out.
        if (exclusive_)
            ::ioctl(fd_, TIOCNXCL);
        exclusive_ = false;
        ::close(fd_); // also releases the advisory lock
        fd_ = -1;
    }
}

ssize_t SerialPort::Read(uint8_t* dest, size_t n)
{
    for (;;) {
        // In raw mode without a minimum count a terminal reports "nothing
        // waiting" as 0, so 0 is not an end of file here.
        ssize_t r = ::read(fd_, dest, n);
        if (r >= 0)
            return r;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        errno_ = errno;
        return -1;
    }
}

bool SerialPort::WriteAll(const uint8_t* src, size_t n, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (n > 0) {
        ssize_t w = ::write(fd_, src, n);
        if (w > 0) {
            src += w;
            n -= size_t(w);
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            errno_ = errno;
            return false;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            errno_ = ETIMEDOUT;
            return false;
        }
        pollfd p{fd_, POLLOUT, 0};
        int rc = ::poll(&p, 1, int(left));
        if (rc < 0 && errno != EINTR) {
            errno_ = errno;
            return false;
        }
        if (rc > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            errno_ = EIO;
            return false;
        }
    }
    return true;
}

bool SerialPort::Drain()
{
    while (::tcdrain(fd_) != 0) {
        if (errno != EINTR) {
            errno_ = errno;
            return false;
        }
    }
    return true;
}

std::string SerialPort::LastError() const { return errno_ ? std::string(std::strerror(errno_)) : std::string(); }

bool SerialPort::Probe(const std::string& path, int* errnoOut)
{
    // Opened and locked only: the line settings of the device stay as they are.
    SerialPort port;
    bool ok = port.OpenLocked(path);
    if (errnoOut)
        *errnoOut = ok ? 0 : port.errno_;
    return ok;
}
