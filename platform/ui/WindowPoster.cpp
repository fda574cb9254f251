#include "WindowPoster.h"

#include "TemplateWindow.h"

#include <wx/toplevel.h>

bool WindowPoster::Post(AppMessage message) const
{
    if (!target_)
        return false;
    std::lock_guard<std::mutex> hold(target_->lock);
    if (!target_->window)
        return false;
    // Queued under the lock, so the window cannot die in between; the call
    // itself checks again, for a message still queued when it is destroyed.
    target_->window->HostWindow().CallAfter([target = target_, m = std::move(message)]() {
        TemplateWindow* window = nullptr;
        {
            std::lock_guard<std::mutex> hold(target->lock);
            window = target->window;
        }
        if (window)
            window->DeliverAppMessage(m);
    });
    return true;
}

bool WindowPoster::PostLatest(AppMessage message) const
{
    if (!target_)
        return false;
    std::lock_guard<std::mutex> hold(target_->lock);
    if (!target_->window)
        return false;
    const int number = message.Message();
    const bool queued = target_->latest.count(number) != 0;
    target_->latest[number] = std::move(message);
    if (queued)
        return true;
    target_->window->HostWindow().CallAfter([target = target_, number]() {
        TemplateWindow* window = nullptr;
        AppMessage newest;
        {
            std::lock_guard<std::mutex> hold(target->lock);
            window = target->window;
            auto it = target->latest.find(number);
            if (it == target->latest.end())
                return;
            newest = std::move(it->second);
            target->latest.erase(it);
        }
        if (window)
            window->DeliverAppMessage(newest);
    });
    return true;
}

bool WindowPoster::Alive() const
{
    if (!target_)
        return false;
    std::lock_guard<std::mutex> hold(target_->lock);
    return target_->window != nullptr;
}
