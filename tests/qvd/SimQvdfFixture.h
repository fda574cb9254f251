#pragma once

#include "GzpLink.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TransferProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>
#include <vector>

// A simulated unit on a pseudo-terminal and a channel opened on it.
class SimQvdfTest : public ::testing::Test {
protected:
    static constexpr int kComPort = 29;

    void SetUp() override
    {
        ASSERT_TRUE(sim.Start());
        sim.ExportAs(kComPort);
        ASSERT_TRUE(link.Open(kComPort, 115200));
    }

    // The commands the unit has been sent, known to be all of them: a
    // marker request (148) goes out after them and the unit takes requests
    // in the order they came, so once it has logged the marker it has
    // logged every request before it. The marker is left out.
    std::vector<int> CommandsUpToAMarker(QvdUser& user)
    {
        constexpr int kMarker = QvdUser::kGetSchemaVersion;
        std::promise<void> marked;
        sim.OnRequest([&marked](const SimUnit::Request& r) {
            if (!r.payload.empty() && r.payload[0] == kMarker)
                marked.set_value();
        });
        // A reply the unit still owes an earlier request may hold up the
        // marker's past its wait; what counts is that the unit logs it.
        uint16_t schema = 0;
        user.GetSchemaVersion(schema);
        const bool logged = marked.get_future().wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        sim.OnRequest(nullptr);
        EXPECT_TRUE(logged) << "the unit never logged the marker";
        std::vector<int> commands = sim.LoggedCommands();
        if (logged && !commands.empty() && commands.back() == kMarker)
            commands.pop_back();
        return commands;
    }

    SimQvdf sim;
    GzpLink link;
};

// Records every progress step.
struct RecordingProgress : TransferProgress {
    void Step(int done, int total) override { steps.emplace_back(done, total); }
    std::vector<std::pair<int, int>> steps;
};

// The file payload of a configuration: every record in its byte form, so two
// configurations compare equal exactly when their records do.
inline std::vector<uint8_t> ConfigBytes(const QvdfConfig& config)
{
    Buffer payload(kConfigFileCapacity);
    EXPECT_TRUE(config.SaveToBuffer(payload));
    return std::vector<uint8_t>(payload.ReadAt(0), payload.ReadAt(0) + payload.Readable());
}
