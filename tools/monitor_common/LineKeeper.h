#pragma once

#include <atomic>
#include <functional>

class CPolledIPC;
class GzpLink;
class LinkWatch;

// Brings a polling worker's channel back when its port lost its device, as
// a USB adapter does when it is unplugged: a request on such a line fails at
// once, so instead of asking, the worker waits here. The port is reopened by
// the path its COM setting names, looked up again at each try, so an adapter
// plugged back under the same name is found again; tries are reopenMs apart
// and the stop is taken in between.
class LineKeeper {
public:
    static constexpr int kReopenMs = 1000;

    LineKeeper(GzpLink& link, CPolledIPC& ipc, LinkWatch& watch, int reopenMs = kReopenMs);

    // Called with each change of the watch's status.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // Worker, before each request: true at once while the line is there.
    // After a loss, true once the port is open again; false when the stop
    // command came first (answered).
    bool Hold();

    // How often the port was tried since the start.
    int Tries() const { return tries_.load(); }

private:
    void Report(bool changed);

    GzpLink& link_;
    CPolledIPC& ipc_;
    LinkWatch& watch_;
    int reopenMs_;
    std::function<void()> changed_;
    std::atomic<int> tries_{0};
};
