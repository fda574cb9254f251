#include "FramePort.h"

#include "ComPortTable.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

CFramePort::CFramePort() : deframer_([this](Frame* f) { QueueFrame(f); }) { FramePoolInit(0); }

CFramePort::~CFramePort()
{
    Close();
    FlushFrames();
}

bool CFramePort::Open(int comPort, int baud)
{
    std::string path = ComPortTable::DevicePath(comPort);
    if (path.empty()) {
        openStep_ = SerialPort::Step::Open;
        lastErrno_ = ENODEV;
        return false;
    }
    return OpenPath(path, baud);
}

bool CFramePort::OpenPath(const std::string& path, int baud)
{
    if (serial_.IsOpen())
        return false;
    openStep_ = SerialPort::Step::None;
    if (!serial_.Open(path, baud)) {
        openStep_ = serial_.LastStep();
        lastErrno_ = serial_.LastErrno();
        // The classic set-up messages, for the two configuration steps.
        if (serial_.LastStep() == SerialPort::Step::GetAttributes)
            std::printf("Could not GetCommState(): Error=%d\n", serial_.LastErrno());
        else if (serial_.LastStep() == SerialPort::Step::SetAttributes)
            std::printf("Could not SetCommState(): Error=%d\n", serial_.LastErrno());
        return false;
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        lastErrno_ = errno;
        serial_.Close();
        return false;
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    baud_ = baud;
    lineLost_ = false;
    lastErrno_ = 0;
    receiver_ = std::thread([this] { ReceiveLoop(); });
    return true;
}

void CFramePort::Close()
{
    if (receiver_.joinable()) {
        uint8_t one = 1;
        while (::write(wakeWrite_, &one, 1) < 0 && errno == EINTR) {}
        receiver_.join();
    }
    if (wakeRead_ >= 0) {
        ::close(wakeRead_);
        ::close(wakeWrite_);
        wakeRead_ = wakeWrite_ = -1;
    }
    serial_.Close();
}

void CFramePort::ReceiveLoop()
{
    pollfd fds[2] = {{serial_.Fd(), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    for (;;) {
        int rc = ::poll(fds, 2, -1);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            lastErrno_ = errno;
            break;
        }
        if (fds[1].revents)
            break;
        const short ev = fds[0].revents;
        if (ev & POLLIN) {
            ssize_t n = serial_.Read(rxBuffer_, sizeof rxBuffer_);
            // Readable yet nothing to read: the device hung up (an unplugged
            // adapter reads as end of file).
            if (n == 0 && !(ev & (POLLHUP | POLLERR))) {
                lastErrno_ = ENODEV;
                break;
            }
            // A short read took everything the driver held; only a full
            // buffer may have more behind it.
            while (n > 0) {
                deframer_.RxBytes(rxBuffer_, size_t(n));
                n = n == ssize_t(sizeof rxBuffer_) ? serial_.Read(rxBuffer_, sizeof rxBuffer_) : 0;
            }
            if (n < 0) {
                lastErrno_ = serial_.LastErrno();
                break;
            }
        }
        if (ev & (POLLHUP | POLLERR | POLLNVAL)) {
            lastErrno_ = EIO;
            break;
        }
    }
    // A device that went away is not read again: the thread ends instead of
    // spinning on a descriptor that reports hang-up for ever.
    if (!fds[1].revents) {
        std::lock_guard<std::mutex> guard(queueLock_);
        lineLost_ = true;
        frameEvent_.notify_all();
    }
}

void CFramePort::QueueFrame(Frame* frame)
{
    {
        std::lock_guard<std::mutex> guard(queueLock_);
        if (count_ >= kQueueMax) {
            FrameFree(frame); // a full queue drops the newest frame
            ++dropped_;
            return;
        }
        frame->next = nullptr;
        if (tail_)
            tail_->next = frame;
        else
            head_ = frame;
        tail_ = frame;
        ++count_;
    }
    // Woken after the lock is released, so the consumer need not wait for it.
    frameEvent_.notify_one();
}

Frame* CFramePort::DequeueFrame()
{
    Frame* f = head_;
    if (!f)
        return nullptr;
    head_ = f->next;
    if (!head_)
        tail_ = nullptr;
    f->next = f;
    --count_;
    return f;
}

Frame* CFramePort::WaitFrame(int ms)
{
    std::unique_lock<std::mutex> guard(queueLock_);
    frameEvent_.wait_for(guard, std::chrono::milliseconds(ms > 0 ? ms : 0), [this] { return count_ > 0 || lineLost_; });
    return DequeueFrame();
}

void CFramePort::FlushFrames()
{
    std::lock_guard<std::mutex> guard(queueLock_);
    while (Frame* f = DequeueFrame())
        FrameFree(f);
}

bool CFramePort::SendFrame(Frame* frame, bool wait)
{
    size_t n = EncodeFrame(frame->body, frame->length, txBuffer_);
    FrameFree(frame);
    if (!serial_.IsOpen() || lineLost_) {
        lastErrno_ = serial_.IsOpen() ? EIO : EBADF;
        return false;
    }
    // Allow the wire time of the frame at the port's speed, plus a second.
    int wireMs = baud_ > 0 ? int(n * 10 * 1000 / size_t(baud_)) : 0;
    if (!serial_.WriteAll(txBuffer_, n, wireMs + 1000) || (wait && !serial_.Drain())) {
        lastErrno_ = serial_.LastErrno();
        return false;
    }
    return true;
}

int CFramePort::ErrorCount(int kind) const
{
    return (kind >= 0 && kind < Deframer::kErrorKinds) ? deframer_.Errors(kind) : 0;
}

std::string CFramePort::LastError() const
{
    int err = lastErrno_.load();
    return err ? std::string(std::strerror(err)) : std::string();
}
