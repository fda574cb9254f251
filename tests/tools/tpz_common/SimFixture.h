#pragma once

#include "GzpLink.h"
#include "SimKtpz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// A simulated KTPZ unit and a link open to it.
class SimKtpzFixture : public ::testing::Test {
protected:
    static constexpr int kComPort = 12;

    void SetUp() override
    {
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(kComPort);
        ASSERT_TRUE(link_.Open(kComPort, 115200)) << link_.LastOpenError();
    }

    static SimUnit::Faults Refuse(int n)
    {
        SimUnit::Faults f;
        f.refuse = n;
        return f;
    }

    // A request dropped unseen: unlike a refusal, the unit did not act on it.
    static SimUnit::Faults NoAnswer(int n)
    {
        SimUnit::Faults f;
        f.noAnswer = n;
        return f;
    }

    int Sent(int command) const
    {
        const std::vector<int> commands = unit_.LoggedCommands();
        return int(std::count(commands.begin(), commands.end(), command));
    }

    SimKtpz unit_;
    GzpLink link_;
};
