#include "FuzzLink.h"

#include <cstdlib>
#include <string>

namespace {

// A COM number of the table that nothing else on the machine is told to use.
constexpr int kComPort = 32;
// Long enough for a loaded machine: a sound exchange finds its reply queued
// at once, and only a reply the channel fails to match waits this long.
constexpr int kTimeoutMs = 2000;

} // namespace

FuzzLink& FuzzLink::Instance()
{
    static FuzzLink link;
    return link;
}

FuzzLink::FuzzLink()
{
    if (!peer_.ok())
        std::abort();
    ::setenv(("PDU_COM" + std::to_string(kComPort)).c_str(), peer_.Path().c_str(), 1);
    if (!link_.Open(kComPort, 115200))
        std::abort();
    LinkTimeouts timeouts;
    timeouts.replyMs = kTimeoutMs;
    link_.SetTimeouts(timeouts);
}

void FuzzLink::Send(const std::vector<uint8_t>& body) { peer_.SendFrame(body); }

std::vector<uint8_t> FuzzLink::TakeRequest()
{
    std::vector<uint8_t> request;
    if (!peer_.ReadFrame(request, kTimeoutMs) || request.size() < 4 || request[2] != sequence_)
        std::abort();
    ++sequence_;
    return request;
}
