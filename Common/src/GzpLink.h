#pragma once

#include "ExchangeWatch.h"
#include "FairLock.h"
#include "FramePort.h"
#include "LinkFailure.h"
#include "LinkTimeouts.h"
#include "PayloadCodec.h"
#include "UnitGate.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class Buffer;

// The request channel: strict request/reply exchanges with a unit over one
// COM port. A request frame carries [destination][0xFE][sequence][type] and
// the payload; the reply must come back as [0xFE][destination][sequence]
// [type]. Whole exchanges are one at a time under the transaction lock, so
// the GUI thread and a polling worker may share one channel. There is no
// retry here: callers decide how often to repeat a failed exchange.
class GzpLink {
public:
    static constexpr uint8_t kOwnAddress = 0xFE;
    static constexpr int kDefaultTimeoutMs = LinkTimeouts().replyMs;
    static constexpr int kHeaderSize = 4;
    // A peer that keeps sending frames that do not match cannot hold an
    // exchange longer than this many reply time-outs in all.
    static constexpr int kMaxWaitTimeouts = 4;

    enum MessageType : uint8_t { kRaw0 = 0, kRaw1 = 1, kCommand = 2, kCompressed = 4 };

    GzpLink();
    ~GzpLink();
    GzpLink(const GzpLink&) = delete;
    GzpLink& operator=(const GzpLink&) = delete;

    // False, changing nothing, when already open.
    bool Open(int comPort, int baud);
    // Waits for a running exchange of another thread, then closes the port.
    void Close();
    bool IsOpen() const { return open_.load(); }
    // Raises the wait of the calling thread's exchanges around a command
    // that may take long on the unit; the command resets it afterwards.
    // Another thread's exchanges keep the reply wait meanwhile, so a polling
    // worker sharing the channel still tells a silent unit after the reply
    // wait. One thread holds a raised wait at a time: a raise by another
    // thread takes it over.
    void SetTimeout(int ms);
    // The raised wait while a thread holds one, otherwise the reply wait.
    int Timeout() const;
    // Ends the calling thread's raised wait: its exchanges are back to the
    // reply wait (250 ms unless set). Another thread's raised wait stays.
    void ResetTimeout();
    // Replaces the channel's reply and commit waits and ends a raised wait.
    void SetTimeouts(const LinkTimeouts& timeouts);
    LinkTimeouts Timeouts() const;
    int ComPort() const { return comPort_.load(); }
    int Baud() const { return baud_.load(); }

    // One exchange; true when a matching reply arrived and its payload, in
    // reply, could be taken (for type 4: decoded). why (may be null) tells
    // the caller's own exchange why it failed, None on success: the channel
    // keeps no failure of its own, which another thread could overwrite.
    // The exchange goes out only when the gate admits pass; otherwise why
    // is the gate's reason and nothing is sent. The watch, if any, is told
    // the outcome of an exchange that went out before the lock is released.
    bool Transact(uint8_t address, Buffer& request, Buffer& reply, uint8_t type, LinkFailure* why = nullptr,
                  const GatePass& pass = GatePass{});

    // Which unit the exchanges may reach; open unless a monitor shuts it.
    UnitGate& Gate() { return gate_; }
    const UnitGate& Gate() const { return gate_; }
    // From now on watch is told the outcome of every exchange that goes
    // out, whichever thread made it (null: none, as in the configuration
    // tools). Waits for a running exchange, so once it returns the former
    // watch is told nothing more.
    void Watch(ExchangeWatch* watch);

    // After the port lost its device (an unplugged adapter): closes it and
    // opens the remembered COM port again, by the path its setting names
    // now, at the remembered baud rate. True when the port is open and live
    // (also when it never went); false when the channel is closed, or the
    // device is not back yet.
    bool Reopen();

    // Why the last Open failed (errno and its text), for the user's message.
    int LastOpenErrno() const { return lastOpenErrno_.load(); }
    std::string LastOpenError() const;
    SerialPort::Step LastOpenStep() const { return lastOpenStep_.load(); }
    // The last failed Open's cause in plain words, on a line of its own
    // under the program's own message; empty after a successful Open.
    std::string LastOpenReason() const;
    const CFramePort& Port() const { return port_; }

private:
    // Opens the remembered port; called under lock_.
    bool OpenPort();
    bool Compress(Buffer& request, Buffer& out);
    bool Decompress(Buffer& in, Buffer& reply);
    bool Matches(const Frame* frame, uint8_t address, uint8_t sequence, uint8_t type) const;
    bool Exchange(uint8_t address, Buffer& request, Buffer& reply, uint8_t type, const GatePass& pass,
                  LinkFailure& why);
    // The request out and its reply in; called under lock_ once the gate
    // admitted it.
    bool SendAndWait(uint8_t address, Buffer& request, Buffer& reply, uint8_t type, int timeoutMs, LinkFailure& why);
    // The wait of the calling thread's exchanges.
    int OwnWait() const;

    CFramePort port_;
    std::atomic<bool> open_{false};
    std::atomic<int> comPort_{-1};
    std::atomic<int> baud_{0};
    ExchangeWatch* watch_ = nullptr; // under lock_
    mutable std::mutex waitLock_;
    LinkTimeouts timeouts_;    // under waitLock_
    int raisedMs_ = 0;         // under waitLock_
    std::thread::id raisedBy_; // under waitLock_; no thread while none is raised
    std::atomic<int> lastOpenErrno_{0};
    std::atomic<SerialPort::Step> lastOpenStep_{SerialPort::Step::None};
    FairLock lock_; // fair, so a command waits at most for the running exchange
    PayloadCodec codec_;
    UnitGate gate_;
};
