#pragma once

#include "GzpLink.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TransferProgress.h"

#include <gtest/gtest.h>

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
