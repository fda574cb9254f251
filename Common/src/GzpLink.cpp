#include "GzpLink.h"

#include "Buffer.h"
#include "ComPortTable.h"
#include "PortOpenFailure.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// The sequence counter is process-wide: it is not reset by Open or Close, so
// a late reply to a request sent before a reconnect cannot match.
std::atomic<uint8_t> nextSequence{0};

} // namespace

GzpLink::GzpLink() = default;

GzpLink::~GzpLink() { Close(); }

bool GzpLink::Open(int comPort, int baud)
{
    std::lock_guard<FairLock> guard(lock_);
    if (open_)
        return false;
    comPort_ = comPort;
    baud_ = baud;
    return OpenPort();
}

bool GzpLink::OpenPort()
{
    bool ok = port_.Open(comPort_, baud_);
    lastOpenErrno_ = ok ? 0 : port_.LastErrno();
    lastOpenStep_ = ok ? SerialPort::Step::None : port_.LastOpenStep();
    open_ = ok;
    return ok;
}

void GzpLink::Close()
{
    std::lock_guard<FairLock> guard(lock_);
    if (!open_)
        return;
    port_.Close();
    open_ = false;
}

void GzpLink::Watch(ExchangeWatch* watch)
{
    std::lock_guard<FairLock> guard(lock_);
    watch_ = watch;
}

bool GzpLink::Reopen()
{
    std::lock_guard<FairLock> guard(lock_);
    if (!open_)
        return false;
    if (!port_.LineLost())
        return true;
    port_.Close();
    // The channel stays open while the device is away: it is tried again
    // later, and meanwhile every exchange fails at once.
    const bool ok = port_.Open(comPort_, baud_);
    lastOpenErrno_ = ok ? 0 : port_.LastErrno();
    return ok;
}

void GzpLink::SetTimeout(int ms)
{
    std::lock_guard<std::mutex> guard(waitLock_);
    raisedMs_ = ms;
    raisedBy_ = std::this_thread::get_id();
}

int GzpLink::Timeout() const
{
    std::lock_guard<std::mutex> guard(waitLock_);
    return raisedBy_ == std::thread::id() ? timeouts_.replyMs : raisedMs_;
}

void GzpLink::ResetTimeout()
{
    std::lock_guard<std::mutex> guard(waitLock_);
    if (raisedBy_ == std::this_thread::get_id())
        raisedBy_ = std::thread::id();
}

int GzpLink::OwnWait() const
{
    std::lock_guard<std::mutex> guard(waitLock_);
    return raisedBy_ == std::this_thread::get_id() ? raisedMs_ : timeouts_.replyMs;
}

void GzpLink::SetTimeouts(const LinkTimeouts& timeouts)
{
    std::lock_guard<std::mutex> guard(waitLock_);
    timeouts_ = timeouts;
    raisedBy_ = std::thread::id();
}

LinkTimeouts GzpLink::Timeouts() const
{
    std::lock_guard<std::mutex> guard(waitLock_);
    return timeouts_;
}

std::string GzpLink::LastOpenError() const
{
    int err = lastOpenErrno_.load();
    return err ? std::string(std::strerror(err)) : std::string();
}

std::string GzpLink::LastOpenReason() const
{
    const int err = lastOpenErrno_.load();
    if (!err)
        return std::string();
    const int comPort = comPort_.load();
    return PortOpenFailure::Reason(comPort, ComPortTable::DevicePath(comPort), err, lastOpenStep_.load());
}

bool GzpLink::Compress(Buffer& request, Buffer& out) { return codec_.Compress(request, out); }

bool GzpLink::Decompress(Buffer& in, Buffer& reply) { return codec_.Decompress(in, reply); }

bool GzpLink::Matches(const Frame* frame, uint8_t address, uint8_t sequence, uint8_t type) const
{
    return frame->length >= uint32_t(kHeaderSize) && frame->body[0] == kOwnAddress && frame->body[1] == address
        && frame->body[2] == sequence && frame->body[3] == type;
}

bool GzpLink::Transact(uint8_t address, Buffer& request, Buffer& reply, uint8_t type, LinkFailure* why,
                       const GatePass& pass)
{
    LinkFailure failure = LinkFailure::None;
    const bool ok = Exchange(address, request, reply, type, pass, failure);
    if (why)
        *why = failure;
    return ok;
}

bool GzpLink::Exchange(uint8_t address, Buffer& request, Buffer& reply, uint8_t type, const GatePass& pass,
                       LinkFailure& why)
{
    if (!open_) {
        why = LinkFailure::NotOpen;
        return false;
    }
    reply.Reset(0, 0);
    // A request that overflowed its buffer reads as empty; sending that would
    // be a different command than the caller meant.
    if (request.HasError()) {
        why = LinkFailure::RequestTooLarge;
        return false;
    }
    std::lock_guard<FairLock> guard(lock_);
    const int timeoutMs = OwnWait();
    // Closed by another thread while this one waited for the lock.
    if (!open_) {
        why = LinkFailure::NotOpen;
        return false;
    }
    // Tested here, under the lock, as the worker's check of who is on the
    // port takes it for each of its requests too.
    why = gate_.Admit(pass);
    if (why != LinkFailure::None)
        return false;
    const bool ok = SendAndWait(address, request, reply, type, timeoutMs, why);
    // Still under the lock: whatever the outcome makes of the gate holds
    // for the next exchange, whichever thread waits for it.
    if (watch_ && why != LinkFailure::RequestTooLarge)
        watch_->Exchanged(why);
    return ok;
}

bool GzpLink::SendAndWait(uint8_t address, Buffer& request, Buffer& reply, uint8_t type, int timeoutMs,
                          LinkFailure& why)
{
    Frame* frame = FrameAlloc();
    Buffer body(frame->body, Frame::kMaxBody);
    body.Reset(0, 0);
    const uint8_t sequence = nextSequence.fetch_add(1);
    body.PutU8(address);
    body.PutU8(kOwnAddress);
    body.PutU8(sequence);
    body.PutU8(type);
    bool built;
    if (type == kCompressed)
        built = Compress(request, body);
    else {
        body.PutBuffer(request);
        built = body.IsOk();
    }
    if (!built || body.HasError()) {
        FrameFree(frame);
        why = LinkFailure::RequestTooLarge;
        return false;
    }
    frame->length = uint32_t(body.WriteOffset());
    // A frame that failed to go out simply gets no reply; the wait stays as
    // it is, and the failed write is what the caller is told.
    const bool sent = port_.SendFrame(frame, true);
    bool dropped = false;
    // Why no reply came, once the wait has ended without one.
    auto noReply = [&] {
        if (port_.LineLost())
            why = LinkFailure::LineLost;
        else if (!sent)
            why = LinkFailure::WriteFailed;
        else
            why = dropped ? LinkFailure::NoMatch : LinkFailure::Timeout;
        return false;
    };

    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::milliseconds(int64_t(timeoutMs) * kMaxWaitTimeouts);
    for (;;) {
        // The wait restarts with every dropped frame, but never past giveUp.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        int waitMs = int(left < timeoutMs ? left : timeoutMs);
        if (waitMs <= 0)
            return noReply();
        Frame* in = port_.WaitFrame(waitMs);
        if (!in)
            return noReply();
        if (!Matches(in, address, sequence, type)) {
            FrameFree(in);
            dropped = true;
            continue;
        }
        Buffer payload(in->body + kHeaderSize, int(in->length) - kHeaderSize);
        bool ok;
        if (type == kCompressed) {
            ok = Decompress(payload, reply);
            why = ok ? LinkFailure::None : LinkFailure::Undecodable;
        } else {
            reply.PutBuffer(payload);
            ok = reply.IsOk();
            // A payload larger than the caller's reply buffer.
            why = ok ? LinkFailure::None : LinkFailure::BadReply;
        }
        FrameFree(in);
        return ok;
    }
}
