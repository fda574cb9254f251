/*
 * Drives the TPZ monitor's unit commands against the simulated KTPZ: energy reset, event log
 * clear, alarm reset, clock setting, and the CPLD output and input registers. Each test sends
 * through the fixture's link_, injects refusals, missing answers or slow replies into unit_, and
 * then checks the call's result, its LinkFailure reason and what the simulated unit now holds.
 * Commands that change the unit are given PassTaken(link_) alongside the link.
 */
#include "UnitCommands.h"
#include "CpldOutputs.h"
#include "PassTaken.h"
#include "SimFixture.h"
#include "TpzUser.h"

#include <ctime>
#include <functional>
#include <mutex>
#include <vector>

using namespace tpz_monitor;

namespace {

using CommandsTest = SimKtpzFixture;

// Each command reports the unit's answer and the reason of a failure, runs
// its requests with its raised reply wait, and leaves the link's wait back at
// 250 ms either way. A reply slower than the link's reply wait but within the
// command's raised wait still counts.
TEST_F(CommandsTest, UnitCommandsReportTheUnitsAnswer)
{
    // One command under test: the request code it sends, how to run it, the simulated unit's count
    // of completed commands, and the wait its requests should run with.
    struct Case {
        const char* name;
        int command;
        std::function<bool(GzpLink&, const CommandTimeouts&, LinkFailure*)> run;
        std::function<int(const SimKtpz&)> done;
        int raisedMs; // the wait the command's requests run with by default
    } cases[] = {
        {"reset energy", TpzUser::kResetEnergy,
         [](GzpLink& l, const CommandTimeouts& t, LinkFailure* why) {
             return ResetUnitEnergy(l, PassTaken(l), t, why);
         },
         [](const SimKtpz& u) { return u.EnergyResetCount(); }, 3000},
        {"clear log", TpzUser::kClearEventLog,
         [](GzpLink& l, const CommandTimeouts& t, LinkFailure* why) {
             return ClearUnitEventLog(l, PassTaken(l), t, why);
         },
         [](const SimKtpz& u) { return u.EventLogClearCount(); }, 3000},
        {"reset alarms", TpzUser::kClearAlarms,
         [](GzpLink& l, const CommandTimeouts& t, LinkFailure* why) {
             return ResetUnitAlarms(l, PassTaken(l), t, why);
         },
         [](const SimKtpz& u) { return u.AlarmClearCount(); }, 1000},
    };
    // Shortened waits for the slow replies: the reply wait well below the
    // delay, each raised wait well above it.
    LinkTimeouts shortened;
    shortened.replyMs = 20;
    // Every field is 1500 ms, so whichever one a command reads, the 100 ms reply fits inside it
    // while the 20 ms reply wait does not.
    const CommandTimeouts raised{1500, 1500, 1500};
    constexpr int kSlowReplyMs = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> waits; // the link's wait at each of the command's requests
        std::mutex waitsLock;
        // The hook records link_.Timeout() as each of this command's requests arrives, which is
        // the wait in force for that request; waitsLock guards waits because the hook and the test
        // may touch it from different threads.
        unit_.OnRequest([&](const SimUnit::Request& r) {
            if (!r.payload.empty() && r.payload[0] == c.command) {
                std::lock_guard<std::mutex> guard(waitsLock);
                waits.push_back(link_.Timeout());
            }
        });
        unit_.ClearFaults();
        // why starts at a failure value, so the next checks prove that success writes None rather
        // than leaving the variable alone.
        LinkFailure why = LinkFailure::Refused;
        EXPECT_TRUE(c.run(link_, CommandTimeouts(), &why));
        EXPECT_EQ(why, LinkFailure::None);
        EXPECT_EQ(c.done(unit_), 1);
        EXPECT_EQ(link_.Timeout(), GzpLink::kDefaultTimeoutMs);

        // Three refusals are enough to make the command fail with Refused; the link's wait must
        // still return to the default.
        unit_.InjectFaults(c.command, Refuse(3));
        EXPECT_FALSE(c.run(link_, CommandTimeouts(), &why));
        EXPECT_EQ(why, LinkFailure::Refused);
        EXPECT_EQ(link_.Timeout(), GzpLink::kDefaultTimeoutMs);
        // Unhook before waits is read, so no later request can append to it.
        unit_.OnRequest(nullptr);
        ASSERT_FALSE(waits.empty());
        // Every request of the successful run and of the refused tries saw the raised wait, and
        // none saw the link's default.
        EXPECT_EQ(waits, std::vector<int>(waits.size(), c.raisedMs));

        SimUnit::Faults slow;
        slow.delay = 1;
        slow.delayMs = kSlowReplyMs;
        unit_.ClearFaults();
        // Only this command's reply is delayed, by kSlowReplyMs.
        unit_.InjectFaults(c.command, slow);
        link_.SetTimeouts(shortened);
        // The 100 ms reply is past the 20 ms reply wait but inside the 1500 ms raised wait, so the
        // command succeeds; a null reason pointer is accepted.
        EXPECT_TRUE(c.run(link_, raised, nullptr));
        // Afterwards the link is back at the wait it had before the call, here the shortened 20 ms
        // rather than the default.
        EXPECT_EQ(link_.Timeout(), shortened.replyMs);
        // Restores the default waits for the next case.
        link_.SetTimeouts(LinkTimeouts());
    }
}

TEST_F(CommandsTest, ClearLogTriesThreeTimes)
{
    // One event in the log, so a successful clear can be seen as a count of 0.
    unit_.AddEvent(2000, 0, 0);
    // The first two requests are refused and the third succeeds, so the call returns true after
    // exactly three sends.
    unit_.InjectFaults(TpzUser::kClearEventLog, Refuse(2));
    EXPECT_TRUE(ClearUnitEventLog(link_, PassTaken(link_)));
    EXPECT_EQ(Sent(TpzUser::kClearEventLog), 3);
    EXPECT_EQ(unit_.EventCount(), 0);
}

TEST_F(CommandsTest, SetClock)
{
    const int64_t now = int64_t(std::time(nullptr));
    // Sets the clock an hour back; 5 s of tolerance covers the time between std::time and the unit
    // reading its clock.
    EXPECT_TRUE(SetUnitClock(link_, PassTaken(link_), now - 3600));
    EXPECT_NEAR(double(unit_.UnitClock()), double(now - 3600), 5.0);

    // With no answer the result is Unconfirmed, and the unit's clock keeps the value set before.
    unit_.InjectFaults(TpzUser::kSetClock, NoAnswer(1));
    LinkFailure why = LinkFailure::None;
    EXPECT_FALSE(SetUnitClock(link_, PassTaken(link_), now, &why));
    EXPECT_EQ(why, LinkFailure::Unconfirmed);
    EXPECT_NEAR(double(unit_.UnitClock()), double(now - 3600), 5.0);
}

// Every output bit on, one at a time, then off again: each click writes the
// whole word, and the word shown is the one the unit took.
TEST_F(CommandsTest, CpldOutputBits)
{
    CpldOutputs outputs;
    uint16_t expected = 0;
    for (int bit = 0; bit < 16; ++bit) {
        // Bits accumulate: after bit 2 the expected word is 0x0007, so every write must carry all
        // the bits set so far.
        expected = uint16_t(expected | (1u << bit));
        ASSERT_TRUE(outputs.SetBit(link_, PassTaken(link_), bit, true)) << bit;
        EXPECT_EQ(unit_.CpldOutputs(), expected) << bit;
        EXPECT_EQ(outputs.Word(), expected) << bit;
    }
    for (int bit = 0; bit < 16; ++bit) {
        // Clears in the same order, so after bit 0 the word is 0xFFFE and after bit 15 it is 0.
        expected = uint16_t(expected & ~(1u << bit));
        ASSERT_TRUE(outputs.SetBit(link_, PassTaken(link_), bit, false)) << bit;
        EXPECT_EQ(unit_.CpldOutputs(), expected) << bit;
    }
    // One write per SetBit: 16 sets plus 16 clears.
    EXPECT_EQ(unit_.CpldOutputWrites(), 32);

    ASSERT_TRUE(outputs.SetBit(link_, PassTaken(link_), 0, true));
    ASSERT_TRUE(outputs.SetBit(link_, PassTaken(link_), 5, true));
    // The word is 0 again after the loops, so bits 0 and 5 give 0x0001 | 0x0020 = 0x0021.
    EXPECT_EQ(unit_.CpldOutputs(), 0x0021);
    EXPECT_EQ(CpldWriteCaption(outputs.Word()), "CPLD Write (0x0021)");
}

TEST_F(CommandsTest, FailedCpldWriteKeepsWhatTheUnitHolds)
{
    CpldOutputs outputs;
    ASSERT_TRUE(outputs.SetBit(link_, PassTaken(link_), 3, true));
    // Bit 3 is set; the next write gets no answer.
    unit_.InjectFaults(TpzUser::kWriteCpldRegister, NoAnswer(1));
    LinkFailure why = LinkFailure::None;
    EXPECT_FALSE(outputs.SetBit(link_, PassTaken(link_), 7, true, &why));
    EXPECT_EQ(why, LinkFailure::Unconfirmed);
    // The failed write of bit 7 leaves both the local word and the unit at 0x0008, not 0x0088.
    EXPECT_EQ(outputs.Word(), 0x0008);
    EXPECT_EQ(unit_.CpldOutputs(), 0x0008);
    // Bits outside 0..15 fail with BadArgument and send nothing, so the write count stays at the
    // single successful one.
    EXPECT_FALSE(outputs.SetBit(link_, PassTaken(link_), 16, true, &why));
    EXPECT_EQ(why, LinkFailure::BadArgument);
    EXPECT_FALSE(outputs.SetBit(link_, PassTaken(link_), -1, true));
    EXPECT_EQ(unit_.CpldOutputWrites(), 1);
}

TEST_F(CommandsTest, CpldInputBits)
{
    for (int bit = 0; bit < 16; ++bit) {
        // One input bit at a time; CpldBits must report only that index as set.
        unit_.SetCpldInputs(uint16_t(1u << bit));
        uint16_t word = 0;
        ASSERT_TRUE(ReadCpldInputs(link_, word));
        EXPECT_EQ(word, 1u << bit);
        const auto bits = CpldBits(word);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(bits[i], i == bit);
    }
    unit_.InjectFaults(TpzUser::kReadCpldRegister, Refuse(1));
    // Only the result of the refused read is checked, not what happens to word.
    uint16_t word = 0x5555;
    EXPECT_FALSE(ReadCpldInputs(link_, word));
}

} // namespace
