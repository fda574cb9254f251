#include "WindowPoster.h"

#include "TemplateWindow.h"

#include <wx/app.h>

namespace {

// The call is queued on the application, never on the window: a worker
// must not touch a window object whose destructor may be running on the
// GUI thread (its virtual QueueEvent would race with the destructor).
// The GUI thread checks the window again when it runs the call.
template <class F>
bool QueueOnGuiThread(F call)
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app)
        return false;
    app->CallAfter(std::move(call));
    return true;
}

} // namespace

bool WindowPoster::Post(AppMessage message) const
{
    if (!target_)
        return false;
    std::lock_guard<std::mutex> hold(target_->lock);
    if (!target_->window)
        return false;
    return QueueOnGuiThread([target = target_, m = std::move(message)]() {
        TemplateWindow* window = nullptr;
        {
            std::lock_guard<std::mutex> hold(target->lock);
            window = target->window;
        }
        if (window)
            window->DeliverAppMessage(m);
    });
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
    const bool queuedNow = QueueOnGuiThread([target = target_, number]() {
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
    if (!queuedNow)
        target_->latest.erase(number);
    return queuedNow;
}

bool WindowPoster::Alive() const
{
    if (!target_)
        return false;
    std::lock_guard<std::mutex> hold(target_->lock);
    return target_->window != nullptr;
}
