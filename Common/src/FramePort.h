#pragma once

#include "Deframer.h"
#include "Frame.h"
#include "SerialPort.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// One open COM port as a carrier of whole frames. A receiver thread reads
// every byte as it arrives, rebuilds and checks the frames and queues up to
// 16 of them for the one consumer (the request channel), which waits with a
// time-out. The consumer serialises SendFrame and WaitFrame itself.
class CFramePort {
public:
    static constexpr int kQueueMax = 16;
    static constexpr int kIoBufferSize = 40960;

    CFramePort();
    virtual ~CFramePort();
    CFramePort(const CFramePort&) = delete;
    CFramePort& operator=(const CFramePort&) = delete;

    // Opens COM port number comPort (see ComPortTable) and starts the receiver.
    bool Open(int comPort, int baud);
    // Opens a device by path; Open(comPort, baud) resolves the path and calls this.
    bool OpenPath(const std::string& path, int baud);
    // Stops the receiver (joined before the descriptor is closed) and closes
    // the port. A second Close does nothing.
    void Close();
    bool IsOpen() const { return serial_.IsOpen(); }

    // Appends the FCS, stuffs and writes the frame, which goes back to the
    // pool. With wait, returns only when the bytes have left the port.
    bool SendFrame(Frame* frame, bool wait);
    // Oldest queued frame, or null after ms milliseconds without one (at once
    // when the line is gone). The caller returns the frame with FrameFree.
    Frame* WaitFrame(int ms);
    void FlushFrames();

    int ErrorCount(int kind) const;
    // Frames the receiver dropped because the queue was full, since the
    // port was made.
    int DroppedCount() const { return dropped_.load(); }
    // True once the device went away (EOF, EIO, hang-up) until the next Open.
    bool LineLost() const { return lineLost_.load(); }
    int LastErrno() const { return lastErrno_.load(); }
    std::string LastError() const;
    // The step of the last failed Open: Open when the COM number has no
    // device path, None when what failed came after the port's own steps.
    SerialPort::Step LastOpenStep() const { return openStep_; }

private:
    void ReceiveLoop();
    void QueueFrame(Frame* frame);
    Frame* DequeueFrame();

    SerialPort serial_;
    int baud_ = 0;
    SerialPort::Step openStep_ = SerialPort::Step::None; // Open and Close only
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread receiver_;

    std::mutex queueLock_;
    std::condition_variable frameEvent_;
    int count_ = 0;
    Frame* head_ = nullptr;
    Frame* tail_ = nullptr;

    // The deframer and the receive buffer belong to the receiver thread
    // while it runs; the transmit buffer to the one sender.
    Deframer deframer_;
    uint8_t rxBuffer_[kIoBufferSize];
    uint8_t txBuffer_[2 * Frame::kMaxBody + 6];

    std::atomic<int> dropped_{0};
    std::atomic<bool> lineLost_{false};
    std::atomic<int> lastErrno_{0};
};
