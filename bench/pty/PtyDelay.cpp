/*
 * Opens a raw pty pair and times 100 rounds of one byte sent master to slave and back, each
 * direction after a 2 ms idle sleep. It returns the median round.
 */
#include "PtyDelay.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

double PtyRoundTripSeconds()
{
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return 0;
    // Raw mode delivers the single byte at once, without line buffering or echo.
    termios tio;
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    std::vector<double> samples;
    for (int i = 0; i < 100; ++i) {
        double total = 0;
        for (auto [from, to] : {std::pair{master, slave}, std::pair{slave, master}}) {
            // The sleep recreates the idle gap before a paced exchange, the gap that slows the
            // pty's wake-up.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto t0 = std::chrono::steady_clock::now();
            (void)!::write(from, "x", 1);
            pollfd p{to, POLLIN, 0};
            ::poll(&p, 1, 1000);
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            char c;
            (void)!::read(to, &c, 1);
        }
        samples.push_back(total);
    }
    ::close(master);
    ::close(slave);
    std::sort(samples.begin(), samples.end());
    // With 100 sorted samples this is samples[50], so a few slow wake-ups do not skew the result.
    return samples[samples.size() / 2];
}
