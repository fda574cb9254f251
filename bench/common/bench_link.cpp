// Check sequences, and one request/reply exchange over a pseudo-terminal
// beside a bare echo of the same bytes through the same kind of pty.
#include "Buffer.h"
#include "Crc.h"
#include "Deframer.h"
#include "Frame.h"
#include "GzpLink.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFrameBytes = 4000;
constexpr int kPayload = 64;

std::vector<uint8_t> TestBytes(size_t n)
{
    std::vector<uint8_t> v(n);
    // The pattern is fixed and position-dependent. For i = 9, 9 * 131 + (9 >> 3) is 1180, which is
    // stored as 156 after reduction modulo 256.
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * 131 + (i >> 3));
    return v;
}

void BM_Fcs16(benchmark::State& state)
{
    auto data = TestBytes(kFrameBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(Fcs16Update(data.data(), data.size(), kFcsInit));
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_Fcs16);

void BM_Crc32(benchmark::State& state)
{
    auto data = TestBytes(kFrameBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32Update(data.data(), data.size(), 0xFFFFFFFFu));
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_Crc32);

struct Pty {
    int master = -1, slave = -1;
    std::string path;
    Pty()
    {
        ::openpty(&master, &slave, nullptr, nullptr, nullptr);
        termios tio;
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
        char name[128];
        ::ttyname_r(slave, name, sizeof name);
        path = name;
    }
    ~Pty()
    {
        ::close(master);
        ::close(slave);
    }
};

// A unit that answers every request at once with a reply of kPayload bytes.
class EchoUnit {
public:
    // Members are initialised in declaration order, so fd_ and stop_ are set before thread_ starts
    // Run on this object.
    explicit EchoUnit(int fd) : fd_(fd), thread_([this] { Run(); }) {}
    ~EchoUnit()
    {
        stop_ = true;
        // The thread notices stop_ at most one 50 ms poll timeout after it is set, which bounds
        // how long join waits.
        thread_.join();
    }

private:
    void Run()
    {
        std::vector<std::vector<uint8_t>> frames;
        // The callback copies each frame body and frees the frame. Frames collected during RxBytes
        // are answered after it returns.
        Deframer d([&frames](Frame* f) {
            frames.emplace_back(f->body, f->body + f->length);
            FrameFree(f);
        });
        uint8_t buf[8192], wire[2 * Frame::kStorage + 2];
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0)
                continue;
            d.RxBytes(buf, size_t(n));
            for (auto& req : frames) {
                // The reply body is 0xFE, then bytes 0, 2 and 3 of the request body, then kPayload
                // counting bytes 0..63.
                uint8_t body[4 + kPayload] = {0xFE, req[0], req[2], req[3]};
                for (int i = 0; i < kPayload; ++i)
                    body[4 + i] = uint8_t(i);
                size_t k = EncodeFrame(body, sizeof body, wire);
                (void)!::write(fd_, wire, k);
            }
            frames.clear();
        }
    }
    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_TransactRoundTrip(benchmark::State& state)
{
    Pty pty;
    EchoUnit unit(pty.master);
    ::setenv("PDU_COM1", pty.path.c_str(), 1);
    GzpLink link;
    if (!link.Open(1, 115200)) {
        state.SkipWithError("cannot open the pty");
        return;
    }
    Buffer request(4000), reply(4000);
    for (auto _ : state) {
        // The request is refilled with the same 64 counting bytes on every iteration.
        request.Reset(0, 0);
        for (int i = 0; i < kPayload; ++i)
            request.PutU8(unsigned(i));
        if (!link.Transact(0, request, reply, GzpLink::kCommand)) {
            state.SkipWithError("no reply");
            break;
        }
    }
}
BENCHMARK(BM_TransactRoundTrip)->UseRealTime();

// The same bytes each way as a framed exchange, moved by plain reads and
// writes: the floor that the channel's cost is measured against.
void BM_BarePtyEcho(benchmark::State& state)
{
    Pty pty;
    // This amounts to 2 + 4 + 64 + 2 = 72 bytes in each direction.
    constexpr size_t kWire = 2 + 4 + kPayload + 2;
    std::atomic<bool> stop{false};
    std::thread echo([&] {
        uint8_t buf[256];
        while (!stop) {
            pollfd p{pty.master, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            ssize_t n = ::read(pty.master, buf, sizeof buf);
            if (n > 0)
                (void)!::write(pty.master, buf, size_t(n));
        }
    });
    // The slave is opened again by its path. O_NOCTTY keeps the pty from becoming the process's
    // controlling terminal.
    int fd = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
    auto out = TestBytes(kWire);
    uint8_t in[256];
    for (auto _ : state) {
        (void)!::write(fd, out.data(), out.size());
        size_t got = 0;
        // Reads can return the echo in pieces, so the loop runs until all 72 bytes are back.
        while (got < kWire) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 1000);
            ssize_t n = ::read(fd, in, sizeof in);
            if (n > 0)
                got += size_t(n);
        }
    }
    stop = true;
    echo.join();
    ::close(fd);
}
BENCHMARK(BM_BarePtyEcho)->UseRealTime();

// CPU the process spends per second while an open port's line is idle: the
// receiver must sleep in poll(), not spin.
void BM_IdleReceiverCpu(benchmark::State& state)
{
    Pty pty;
    ::setenv("PDU_COM2", pty.path.c_str(), 1);
    GzpLink link;
    if (!link.Open(2, 115200)) {
        state.SkipWithError("cannot open the pty");
        return;
    }
    double cpuMs = 0;
    for (auto _ : state) {
        timespec a, b;
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
        ::usleep(200000);
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
        // This is the CPU time used during one 200 ms sleep, in milliseconds.
        cpuMs += (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
    }
    // Each iteration covers 0.2 s. For example, 5 iterations that use 3 ms of CPU in total give 3
    // / 1.0 = 3 ms per second.
    state.counters["cpu_ms_per_s"] = cpuMs / (0.2 * double(state.iterations()));
}
// Five fixed iterations give about one second of measured idle time.
BENCHMARK(BM_IdleReceiverCpu)->Iterations(5)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
