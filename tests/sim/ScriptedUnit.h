#pragma once

#include "SimUnit.h"

#include <deque>
#include <initializer_list>
#include <mutex>
#include <vector>

// A unit that answers each request with the next scripted reply payload, or
// not at all when the script is empty; the request log shows what was sent.
class ScriptedUnit : public SimUnit {
public:
    using Bytes = std::vector<uint8_t>;

    ~ScriptedUnit() override { Stop(); }
    void Script(std::initializer_list<Bytes> replies)
    {
        std::lock_guard<std::mutex> guard(StateLock());
        replies_.assign(replies.begin(), replies.end());
    }

protected:
    bool Handle(uint8_t, const std::vector<uint8_t>&, std::vector<uint8_t>& reply) override
    {
        std::lock_guard<std::mutex> guard(StateLock());
        if (replies_.empty())
            return false;
        reply = replies_.front();
        replies_.pop_front();
        return true;
    }

private:
    std::deque<Bytes> replies_;
};
