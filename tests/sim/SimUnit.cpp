#include "SimUnit.h"

#include "Buffer.h"
#include "Crc.h"
#include "Deframer.h"
#include "Frame.h"
#include "LinePace.h"
#include "PayloadCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <set>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

using LinePace::WireTime;

// Sleeps to shortly before due and spins the rest: waking a sleeping thread
// can take a few hundred microseconds, which would add to every paced byte.
void WaitUntil(std::chrono::steady_clock::time_point due)
{
    constexpr auto kSpin = std::chrono::microseconds(400);
    std::this_thread::sleep_until(due - kSpin);
    while (std::chrono::steady_clock::now() < due)
        std::this_thread::yield();
}

std::string ComVariable(int comPort) { return "PDU_COM" + std::to_string(comPort); }

// The ptys of the units of this process that are open now.
std::mutex& OpenPathsLock()
{
    static std::mutex lock;
    return lock;
}

std::set<std::string>& OpenPaths()
{
    static std::set<std::string> paths;
    return paths;
}

bool IsOpenUnitPath(const std::string& path)
{
    std::lock_guard<std::mutex> guard(OpenPathsLock());
    return OpenPaths().count(path) > 0;
}

} // namespace

SimUnit::SimUnit() = default;

SimUnit::~SimUnit() { Stop(); }

bool SimUnit::Start()
{
    if (master_ >= 0)
        return true;
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
        return false;
    // Raw at once, so nothing is echoed or translated before the tool opens.
    termios tio;
    if (::tcgetattr(slave_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    char name[128];
    if (::ttyname_r(slave_, name, sizeof name) != 0) {
        Stop();
        return false;
    }
    path_ = name;
    {
        std::lock_guard<std::mutex> guard(OpenPathsLock());
        OpenPaths().insert(path_);
    }
    if (::pipe(wake_) != 0) {
        Stop();
        return false;
    }
    thread_ = std::thread([this] { Run(); });
    return true;
}

void SimUnit::Stop()
{
    if (thread_.joinable()) {
        char one = 1;
        (void)!::write(wake_[1], &one, 1);
        thread_.join();
    }
    // Put back before the pty closes: a worker that reopens the port then
    // finds what the test had there before, never the next pty under this
    // number. Restored newest first, so a number exported twice gets its
    // first earlier value.
    for (auto it = exported_.rbegin(); it != exported_.rend(); ++it) {
        const std::string var = ComVariable(it->comPort);
        const char* value = std::getenv(var.c_str());
        if (!value || value != path_)
            continue; // another unit's now
        // A unit stopped since: its pty's number may be another's now.
        const bool gone = it->beforeWasUnit && !IsOpenUnitPath(*it->before);
        if (it->before && !gone)
            ::setenv(var.c_str(), it->before->c_str(), 1);
        else
            ::unsetenv(var.c_str());
    }
    exported_.clear();
    if (master_ >= 0 && !path_.empty()) {
        std::lock_guard<std::mutex> guard(OpenPathsLock());
        OpenPaths().erase(path_);
    }
    for (int* fd : {&master_, &slave_, &wake_[0], &wake_[1]}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

void SimUnit::ExportAs(int comPort)
{
    const std::string var = ComVariable(comPort);
    Export entry{comPort, std::nullopt, false};
    if (const char* value = std::getenv(var.c_str())) {
        entry.before = value;
        entry.beforeWasUnit = IsOpenUnitPath(value);
    }
    exported_.push_back(std::move(entry));
    ::setenv(var.c_str(), path_.c_str(), 1);
}

void SimUnit::InjectFaults(int command, const Faults& faults)
{
    std::lock_guard<std::mutex> guard(metaLock_);
    faults_[command] = faults;
}

void SimUnit::ClearFaults()
{
    std::lock_guard<std::mutex> guard(metaLock_);
    faults_.clear();
}

std::vector<SimUnit::Request> SimUnit::Log() const
{
    std::lock_guard<std::mutex> guard(metaLock_);
    return log_;
}

std::vector<int> SimUnit::LoggedCommands() const
{
    std::lock_guard<std::mutex> guard(metaLock_);
    std::vector<int> commands;
    for (const Request& r : log_)
        commands.push_back(r.payload.empty() ? -1 : r.payload[0]);
    return commands;
}

void SimUnit::AwaitLogged(size_t count) const
{
    for (int waited = 0; waited < 5000; ++waited) {
        {
            std::lock_guard<std::mutex> guard(metaLock_);
            if (log_.size() >= count)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void SimUnit::ClearLog()
{
    std::lock_guard<std::mutex> guard(metaLock_);
    log_.clear();
}

void SimUnit::OnRequest(std::function<void(const Request&)> observer)
{
    std::lock_guard<std::mutex> guard(metaLock_);
    observer_ = std::move(observer);
}

void SimUnit::SetSilentFor(int ms)
{
    std::lock_guard<std::mutex> guard(metaLock_);
    silentUntil_ = Clock::now() + std::chrono::milliseconds(ms);
}

bool SimUnit::IsSilent() const
{
    std::lock_guard<std::mutex> guard(metaLock_);
    return Clock::now() < silentUntil_;
}

// Uses up one count of a fault for this command, or else for any command.
bool SimUnit::TakeFault(int command, int Faults::*count, int* delayMs)
{
    std::lock_guard<std::mutex> guard(metaLock_);
    for (int key : {command, int(kAnyCommand)}) {
        auto it = faults_.find(key);
        if (it != faults_.end() && it->second.*count > 0) {
            --(it->second.*count);
            if (delayMs)
                *delayMs = it->second.delayMs;
            return true;
        }
    }
    return false;
}

void SimUnit::Run()
{
    std::vector<std::vector<uint8_t>> frames;
    Deframer deframer([&frames](Frame* f) {
        frames.emplace_back(f->body, f->body + f->length);
        FrameFree(f);
    });
    Clock::time_point lineFreeIn{};
    Clock::time_point replyDue{}; // when the last paced reply would have ended without lag
    uint8_t buf[4096];
    pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (;;) {
        // Blocks also between paced exchanges: a busy wait here holds a CPU
        // that the pty's delivery of the reply to the tool needs, and the
        // tool then waits for the wait to end.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // No tool holds the port: wait a little instead of spinning.
            if (::poll(&fds[1], 1, 5) > 0)
                return;
            continue;
        }
        bytesIn_ += uint64_t(n);
        if (lineSpeed_) {
            // The bytes of a request arrive one by one at line speed.
            auto now = Clock::now();
            lineFreeIn = (lineFreeIn > now ? lineFreeIn : now) + WireTime(size_t(n));
        }
        deframer.RxBytes(buf, size_t(n));
        for (auto& body : frames) {
            if (!lineSpeed_) {
                OnFrame(body.data(), body.size());
                continue;
            }
            WaitUntil(lineFreeIn);
            const uint64_t sentBefore = bytesOut_.load();
            OnFrame(body.data(), body.size());
            replyDue = LinePace::ReplyDue(lineFreeIn, replyDue, size_t(bytesOut_.load() - sentBefore));
            pacingLagNs_ += LinePace::Lag(Clock::now(), replyDue).count();
        }
        frames.clear();
    }
}

void SimUnit::OnFrame(const uint8_t* body, size_t n)
{
    if (n < 4)
        return;
    const uint8_t address = body[0], sequence = body[2], type = body[3];
    std::vector<uint8_t> request;
    if (type == 4) {
        Buffer in(body + 4, int(n - 4));
        Buffer plain(PayloadCodec::kWorkSize);
        PayloadCodec codec;
        if (!codec.Decompress(in, plain))
            return;
        request.assign(plain.ReadAt(0), plain.ReadAt(0) + plain.Readable());
    } else {
        request.assign(body + 4, body + n);
    }
    std::function<void(const Request&)> observer;
    {
        std::lock_guard<std::mutex> guard(metaLock_);
        log_.push_back(Request{address, type, request, sequence});
        observer = observer_;
    }
    if (observer)
        observer(Request{address, type, request, sequence});
    if (IsSilent())
        return;

    const int command = request.empty() ? -1 : request[0];
    std::vector<uint8_t> reply;
    if (TakeFault(command, &Faults::noAnswer))
        return;
    if (!Handle(type, request, reply))
        return;
    if (TakeFault(command, &Faults::refuse))
        reply.assign(1, kRefusedStatus);
    else if (TakeFault(command, &Faults::shortReply))
        reply.resize(reply.size() / 2);
    const bool damage = TakeFault(command, &Faults::crcError);
    if (TakeFault(command, &Faults::garbage)) {
        static const uint8_t noise[] = {0x13, 0x7D, 0x99, 0x7E, 0x41, 0x42, 0x43, 0x7E, 0xFF};
        WriteWire(noise, sizeof noise);
    }
    int delayMs = 0;
    if (TakeFault(command, &Faults::delay, &delayMs))
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));

    std::vector<uint8_t> payload;
    if (type == 4) {
        Buffer plain(reply.data(), int(reply.size()));
        Buffer coded(PayloadCodec::kWorkSize + 8);
        PayloadCodec codec;
        if (!codec.Compress(plain, coded))
            return;
        payload.assign(coded.ReadAt(0), coded.ReadAt(0) + coded.Readable());
    } else {
        payload = std::move(reply);
    }
    std::vector<uint8_t> head = {0xFE, address, sequence, type};
    if (TakeFault(command, &Faults::staleSequence)) {
        std::vector<uint8_t> stale = head;
        stale[2] = uint8_t(sequence - 1);
        stale.insert(stale.end(), payload.begin(), payload.end());
        SendBody(std::move(stale), false);
    }
    head.insert(head.end(), payload.begin(), payload.end());
    SendBody(std::move(head), damage);
}

void SimUnit::SendBody(std::vector<uint8_t> body, bool damageFcs)
{
    if (body.size() > size_t(Frame::kMaxBody))
        return; // a real unit cannot send more either
    std::vector<uint8_t> wire(2 * body.size() + 6);
    if (damageFcs) {
        // A check sequence with one byte changed, as a damaged line would deliver it.
        const uint16_t fcs = uint16_t(~Fcs16Update(body.data(), body.size(), kFcsInit) ^ 0x5A00);
        body.push_back(uint8_t(fcs));
        body.push_back(uint8_t(fcs >> 8));
        wire.resize(StuffFrame(body.data(), body.size(), wire.data()));
    } else {
        wire.resize(EncodeFrame(body.data(), body.size(), wire.data()));
    }
    ReplyOnWire(wire);
    WriteWire(wire.data(), wire.size());
}

void SimUnit::WriteWire(const uint8_t* bytes, size_t n)
{
    const size_t chunk = lineSpeed_ ? 32 : n;
    // The line becomes busy once per write; the chunks then keep to that
    // schedule, so a late wake-up does not push back every following chunk.
    if (lineSpeed_) {
        auto now = Clock::now();
        if (lineFreeOut_ < now)
            lineFreeOut_ = now;
    }
    while (n > 0) {
        size_t k = n < chunk ? n : chunk;
        if (lineSpeed_) {
            lineFreeOut_ += WireTime(k);
            WaitUntil(lineFreeOut_);
        }
        size_t done = 0;
        while (done < k) {
            ssize_t w = ::write(master_, bytes + done, k - done);
            if (w > 0) {
                done += size_t(w);
                continue;
            }
            if (w < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd p{master_, POLLOUT, 0};
                if (::poll(&p, 1, 1000) <= 0)
                    return; // the tool stopped reading
                continue;
            }
            return;
        }
        bytesOut_ += k;
        bytes += k;
        n -= k;
    }
}
