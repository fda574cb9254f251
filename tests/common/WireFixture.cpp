/*
 * Drives the tool's channel against a PtyPeer, and a simulated unit's pty, with hand-written
 * bytes. OpenTool must run before ToolExchange so that the next request carries kSequence.
 */
#include "WireFixture.h"

#include "Buffer.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

void WireFixture::OpenTool(int comPort)
{
    ASSERT_TRUE(peer_.ok());
    ::setenv(("PDU_COM" + std::to_string(comPort)).c_str(), peer_.Path().c_str(), 1);
    ASSERT_TRUE(link_.Open(comPort, 115200)) << link_.LastOpenError();
    // With kSequence at 0x7D, the peer waits for 0x7C, the request just before the one the test
    // writes by hand.
    const uint8_t last = uint8_t(kSequence - 1);
    std::atomic<bool> reached{false};
    std::thread unit([&] {
        Bytes request;
        while (peer_.ReadFrame(request, 2000)) {
            // Set before the reply goes out, so the tool sees it once its exchange is over.
            if (request[2] == last)
                reached = true;
            peer_.Reply(request, {0x64});
            // The thread ends right after answering sequence last, which leaves the next request
            // for the test's own peer reads.
            if (reached)
                return;
        }
    });
    Buffer request(16), reply(16);
    // 256 exchanges pass every sequence value once.
    for (int i = 0; i < 256 && !reached; ++i) {
        request.Reset(0, 0);
        request.PutU8(0);
        // A failed exchange stops the loop; the peer thread then ends when ReadFrame times out
        // after two seconds, and the assertion below fails.
        if (!link_.Transact(0, request, reply, GzpLink::kCommand))
            break;
    }
    unit.join();
    ASSERT_TRUE(reached) << "the peer never saw sequence " << int(last);
}

void WireFixture::UnitExchange(SimUnit& unit, const Bytes& request, const Bytes& reply, const Bytes& payload)
{
    EXPECT_EQ(AskUnit(unit.Path(), request), reply);
    const auto log = unit.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].address, 0);
    EXPECT_EQ(log[0].type, 2);
    EXPECT_EQ(log[0].payload, payload);
}

WireFixture::Bytes WireFixture::AskUnit(const std::string& path, const Bytes& request)
{
    // The unit's pty is raw already; opening it here is what a tool's port does.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {};
    size_t done = 0;
    while (done < request.size()) {
        const ssize_t w = ::write(fd, request.data() + done, request.size() - done);
        if (w <= 0)
            break;
        done += size_t(w);
    }
    Bytes answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits for at least two bytes ending in the closing flag, so an opening flag alone does not
    // end the answer; the deadline caps the wait at two seconds.
    while (answer.size() < 2 || answer.back() != 0x7E) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, int(left)) <= 0)
            break;
        uint8_t buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0)
            answer.insert(answer.end(), buf, buf + n);
    }
    ::close(fd);
    return answer;
}
