/*
 * Tests of CPolledIPC, where Send hands a command and parameter to a worker, which takes it
 * through Wait or Poll and answers with Reply; these tests expect that answer to be Send's return
 * value.
 */
#include "CPolledIPC.h"

#include <gtest/gtest.h>

#include <thread>

using namespace monitor_common;

namespace {

// A worker that answers every command with command + parameter.
void EchoWorker(CPolledIPC& ipc, int commands)
{
    for (int i = 0; i < commands; ++i) {
        int command = -1, parameter = -1;
        ipc.Wait(command, parameter);
        ipc.Reply(command + parameter);
    }
}

} // namespace

TEST(CPolledIPC, SendWaitsForTheWorkersReply)
{
    CPolledIPC ipc;
    // The worker serves exactly three commands, matching the three Sends below, so join can
    // return.
    std::thread worker(EchoWorker, std::ref(ipc), 3);
    EXPECT_EQ(ipc.Send(0, 0), 0);
    EXPECT_EQ(ipc.Send(3, 4), 7);
    EXPECT_EQ(ipc.Send(10, 20), 30);
    worker.join();
}

TEST(CPolledIPC, PollTakesEachCommandOnce)
{
    CPolledIPC ipc;
    int command = -1, parameter = -1;
    EXPECT_FALSE(ipc.Poll(command, parameter));

    std::thread sender([&] { EXPECT_EQ(ipc.Send(CPolledIPC::kStopWorker, 5), CPolledIPC::kAccepted); });
    // The sender runs on its own thread, so this loop polls until its command appears.
    while (!ipc.Poll(command, parameter))
        std::this_thread::yield();
    EXPECT_EQ(command, CPolledIPC::kStopWorker);
    EXPECT_EQ(parameter, 5);
    // Taken: a second poll finds the slot empty until the next Send.
    EXPECT_FALSE(ipc.Poll(command, parameter));
    // Lets the sender's Send return kAccepted, which its expectation checks, so join can return.
    ipc.Reply(CPolledIPC::kAccepted);
    sender.join();
}
