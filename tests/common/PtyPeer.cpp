/*
 * Plays the unit's side of a serial line on a pseudo-terminal: the tool opens the slave by Path,
 * while this side reads and writes the master. Incoming bytes go either straight to the caller
 * through ReadRaw, or through the Deframer, whose callback queues each whole frame body in
 * pending_ for ReadFrame. Bytes taken by one of the two paths never reach the other. Outgoing
 * frames are encoded with EncodeFrame and written out in full by SendRaw.
 */
#include "PtyPeer.h"

#include "Deframer.h"
#include "Frame.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer()
{
    // On failure both descriptors stay -1, so ok() reports false and Vanish closes nothing.
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
        return;
    termios tio;
    ::tcgetattr(slave_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave_, TCSANOW, &tio);
    char name[128];
    ::ttyname_r(slave_, name, sizeof name);
    path_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    deframer_ = new Deframer([this](Frame* f) {
        pending_.emplace_back(f->body, f->body + f->length);
        FrameFree(f);
    });
}

PtyPeer::~PtyPeer()
{
    Vanish();
    delete deframer_;
}

void PtyPeer::Vanish()
{
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    // Resetting the descriptors to -1 lets the destructor call Vanish again after a test has
    // already done so.
    master_ = slave_ = -1;
}

std::vector<uint8_t> PtyPeer::ReadRaw(int ms, size_t max)
{
    std::vector<uint8_t> out;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (out.size() < max) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0)
            break;
        uint8_t buf[4096];
        ssize_t n = ::read(master_, buf, std::min(sizeof buf, max - out.size()));
        if (n <= 0)
            break;
        out.insert(out.end(), buf, buf + n);
        // Stops at a flag byte only once another byte has come first, so a frame's opening flag
        // alone does not end the read.
        if (!out.empty() && out.back() == 0x7E && out.size() > 1)
            break; // a whole frame is enough for the callers
    }
    return out;
}

bool PtyPeer::ReadFrame(std::vector<uint8_t>& body, int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (pending_.empty()) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0)
            return false;
        uint8_t buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            return false;
        deframer_->RxBytes(buf, size_t(n));
    }
    body = pending_.front();
    pending_.erase(pending_.begin());
    return true;
}

void PtyPeer::SendRaw(const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (w > 0) {
            done += size_t(w);
            continue;
        }
        pollfd p{master_, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0)
            return;
    }
}

void PtyPeer::SendFrame(const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> wire(2 * body.size() + 6);
    wire.resize(EncodeFrame(body.data(), body.size(), wire.data()));
    SendRaw(wire);
}

void PtyPeer::Reply(const std::vector<uint8_t>& request, const std::vector<uint8_t>& payload, int sequenceDelta)
{
    // The request needs at least four bytes. The sequence wraps in uint8_t, so 0xFF with a delta
    // of 1 gives 0x00.
    std::vector<uint8_t> body = {0xFE, request[0], uint8_t(request[2] + sequenceDelta), request[3]};
    body.insert(body.end(), payload.begin(), payload.end());
    SendFrame(body);
}
