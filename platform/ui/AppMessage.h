#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

// A message a window posts to itself (or a worker posts to it): delivered
// later on the GUI thread through the event loop. The message owns its
// payload and frees it once the handler has run, or when the window is gone
// before it could be delivered.
class AppMessage {
public:
    AppMessage() = default;
    AppMessage(int message, long param) : message_(message), param_(param) {}
    template <class T>
    AppMessage(int message, long param, std::unique_ptr<T> payload)
        : message_(message), param_(param), payload_(std::move(payload)), type_(typeid(T))
    {
    }

    int Message() const { return message_; }
    long Param() const { return param_; }
    // The payload when it is a T; null when there is none or it is of another type.
    template <class T>
    T* Payload() const
    {
        return payload_ && type_ == std::type_index(typeid(T)) ? static_cast<T*>(payload_.get()) : nullptr;
    }

private:
    int message_ = 0;
    long param_ = 0;
    std::shared_ptr<void> payload_;
    std::type_index type_ = std::type_index(typeid(void));
};
