#pragma once

#include "AppMessage.h"

#include <map>
#include <memory>
#include <mutex>

class TemplateWindow;

// What a worker thread holds to post messages to a window: a handle that
// outlives the window safely. Posting after the window has been destroyed
// does nothing (the payload is freed at once); a message still queued when
// the window goes is dropped, never delivered. Copyable, safe from any thread.
class WindowPoster {
public:
    WindowPoster() = default;

    // False once the window is gone (or for a default-made poster).
    bool Post(AppMessage message) const;
    bool Post(int message, long param = 0) const { return Post(AppMessage(message, param)); }
    template <class T>
    bool Post(int message, long param, std::unique_ptr<T> payload) const
    {
        return Post(AppMessage(message, param, std::move(payload)));
    }
    // For a state the window shows (a reading, a clock): while a message
    // with this number is still queued, it is replaced instead of queued
    // again, so a worker faster than the window cannot flood its queue and
    // the window shows the newest value.
    bool PostLatest(AppMessage message) const;
    bool PostLatest(int message, long param = 0) const { return PostLatest(AppMessage(message, param)); }
    template <class T>
    bool PostLatest(int message, long param, std::unique_ptr<T> payload) const
    {
        return PostLatest(AppMessage(message, param, std::move(payload)));
    }
    bool Alive() const;

private:
    friend class TemplateWindow;
    // Shared by the window and its posters; the window clears it as it dies.
    struct Target {
        std::mutex lock;
        TemplateWindow* window = nullptr;
        // The newest of each PostLatest message number still queued.
        std::map<int, AppMessage> latest;
    };
    explicit WindowPoster(std::shared_ptr<Target> target) : target_(std::move(target)) {}

    std::shared_ptr<Target> target_;
};
