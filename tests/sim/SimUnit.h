#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A simulated unit on a pseudo-terminal: the framing, the reply header, the
// compressed (type 4) exchanges, fault injection, a request log and an
// optional 115200-baud pacing are done here; a derived class answers the
// commands of its device family in Handle().
//
// A tool reaches the unit through the COM-port table: ExportAs(n) sets
// PDU_COM<n> to the pty's path, and Stop puts back what it held before. The
// kernel gives a closed pty's number to the next one opened, in any process:
// a name left behind would lead a later open of that COM number (a worker
// reopening its lost port) to another test's unit.
class SimUnit {
public:
    // Faults for one command (or every command): each count is used up one
    // reply at a time, in the order the members are listed.
    struct Faults {
        int noAnswer = 0;      // drop the request
        int refuse = 0;        // answer with a refusing status byte only
        int shortReply = 0;    // answer with the first half of the reply
        int crcError = 0;      // answer with a damaged check sequence
        int garbage = 0;       // line noise before the reply
        int staleSequence = 0; // a copy with the previous sequence first
        int delay = 0;         // answer after delayMs
        int delayMs = 0;
    };
    static constexpr int kAnyCommand = -1;
    static constexpr uint8_t kRefusedStatus = 0x3F;

    struct Request {
        uint8_t address;
        uint8_t type;
        std::vector<uint8_t> payload; // plain payload (type 4 already decoded)
        uint8_t sequence = 0;         // the channel's count of its exchanges, modulo 256
    };

    SimUnit();
    // A derived class calls Stop() in its own destructor: the unit thread
    // calls Handle(), which must not outlive the derived part.
    virtual ~SimUnit();
    SimUnit(const SimUnit&) = delete;
    SimUnit& operator=(const SimUnit&) = delete;

    // Opens the pseudo-terminal and starts answering.
    bool Start();
    // Stops answering and closes the pty: to the tool the unit has vanished.
    // Each COM number exported that still names the pty gets its earlier
    // value back (unset when it had none).
    void Stop();
    const std::string& Path() const { return path_; }
    void ExportAs(int comPort);

    void InjectFaults(int command, const Faults& faults);
    void ClearFaults();
    std::vector<Request> Log() const;
    // Commands (first payload byte) of the logged requests, in order.
    std::vector<int> LoggedCommands() const;
    // Waits (5 s at most) until count requests are logged. The unit logs on
    // its own thread, so a request the tool gave up on after a brief wait
    // may reach the log a moment after the tool's call returned.
    void AwaitLogged(size_t count) const;
    void ClearLog();
    // Called on the unit's thread with each request as it is logged, before
    // it is answered: a test looks at the tool's side of the exchange in
    // flight (the wait it runs with) without waiting for anything.
    void OnRequest(std::function<void(const Request&)> observer);

    // Paces both directions at 115200 baud 8N1 (11,520 bytes/s).
    void SetLineSpeed(bool on) { lineSpeed_ = on; }
    // The unit answers nothing for ms milliseconds (a restart).
    void SetSilentFor(int ms);
    bool IsSilent() const;

    // Bytes on the wire, both directions, framing included.
    uint64_t BytesReceived() const { return bytesIn_.load(); }
    uint64_t BytesSent() const { return bytesOut_.load(); }
    // At line speed: how much later in all the replies' last bytes went out
    // than the line allowed (the unit waking late, building a reply, an
    // injected delay). The test rig's own time, to be told apart from the
    // tool's.
    std::chrono::nanoseconds PacingLag() const { return std::chrono::nanoseconds(pacingLagNs_.load()); }

protected:
    // Answers one request (plain payload). Return false to send nothing.
    // Called on the unit's thread; derived state is guarded by StateLock().
    virtual bool Handle(uint8_t type, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) = 0;
    std::mutex& StateLock() const { return stateLock_; }
    // A reply's bytes as they go on the wire, framing included, after the
    // unit handled its request: a noisy line between unit and tool may
    // change or drop them (emptied: nothing is sent). Unit's thread.
    virtual void ReplyOnWire(std::vector<uint8_t>& /*wire*/) {}
    // Another unit answers a request this one took off the wire (a switch
    // in front of several units).
    static bool Forward(SimUnit& to, uint8_t type, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
    {
        return to.Handle(type, request, reply);
    }

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    void OnFrame(const uint8_t* body, size_t n);
    bool TakeFault(int command, int Faults::*count, int* delayMs = nullptr);
    void SendBody(std::vector<uint8_t> body, bool damageFcs);
    void WriteWire(const uint8_t* bytes, size_t n);

    int master_ = -1;
    int slave_ = -1; // held open so the master reads no EIO before the tool opens
    int wake_[2] = {-1, -1};
    std::string path_;
    // A COM number set to path_ and what it held before. An earlier value
    // that named another unit's pty is not put back once that unit stopped.
    struct Export {
        int comPort;
        std::optional<std::string> before;
        bool beforeWasUnit;
    };
    std::vector<Export> exported_;
    std::thread thread_;

    mutable std::mutex stateLock_;
    mutable std::mutex metaLock_; // faults, log, silence
    std::map<int, Faults> faults_;
    std::vector<Request> log_;
    std::function<void(const Request&)> observer_;
    Clock::time_point silentUntil_{};

    std::atomic<bool> lineSpeed_{false};
    Clock::time_point lineFreeOut_{};
    std::atomic<uint64_t> bytesIn_{0};
    std::atomic<uint64_t> bytesOut_{0};
    std::atomic<int64_t> pacingLagNs_{0};
};
