#include "Buffer.h"
#include "CaseName.h"
#include "GzpLink.h"
#include "LinePace.h"
#include "PortSettings.h"
#include "SimKtpz.h"
#include "TpzReadings.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Wire(const TpzUnitConfig& config)
{
    Buffer out(4000);
    PutTpzUnitConfig(out, config);
    return Bytes(out.ReadAt(0), out.ReadAt(0) + out.Readable());
}

class KtpzSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unit_.SetConfig(SampleTpzUnitConfig());
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(9);
        ASSERT_TRUE(link_.Open(9, 115200)) << link_.LastOpenError();
    }

    // As the tools do: repeat a failed request a few times.
    static bool Retry(const std::function<bool()>& call, int tries = 3)
    {
        for (int i = 0; i < tries; ++i)
            if (call())
                return true;
        return false;
    }

    SimKtpz unit_;
    GzpLink link_;
    TpzUser user_{link_, 0};
};

TEST_F(KtpzSimTest, IdentityBySchema)
{
    uint16_t state = 0, schema = 0;
    uint32_t value = 0;
    ASSERT_TRUE(user_.GetRunState(state, value));

    unit_.SetSchemaVersion(4);
    unit_.SetFirmwareInfo("KTPZ MAIN", 34, 7, 1, 2);
    ASSERT_TRUE(user_.GetSchemaVersion(schema));
    EXPECT_EQ(schema, 4);
    std::string name;
    uint16_t w1 = 0, w2 = 0, build = 0, hardware = 0;
    ASSERT_TRUE(user_.GetFirmwareInfo(name, w1, w2, build, hardware));
    EXPECT_EQ(name, "KTPZ MAIN");
    EXPECT_EQ(build, 34);
    EXPECT_EQ(hardware, 7);

    unit_.SetSchemaVersion(5);
    unit_.SetFirmwareVersion("KTPZ V05.002 B36");
    ASSERT_TRUE(user_.GetSchemaVersion(schema));
    EXPECT_EQ(schema, 5);
    std::string version;
    ASSERT_TRUE(user_.GetFirmwareVersion(version));
    EXPECT_EQ(version, "KTPZ V05.002 B36");
    // The older form no longer fits a version-text reply.
    EXPECT_FALSE(user_.GetFirmwareInfo(name, w1, w2, build, hardware));

    PortSettings ports;
    ASSERT_TRUE(user_.ReadPortSettings(ports));
    EXPECT_EQ(ports.address, 2);
    EXPECT_EQ(ports.ports[1].baud, 7812);
    ports.address = 9;
    ASSERT_TRUE(user_.WritePortSettings(ports));
    EXPECT_EQ(unit_.GetPortSettings().address, 9);
}

// The install road of the configuration tool: read, write into the staged
// copy, commit, restart; the unit is silent for a while after the restart.
TEST_F(KtpzSimTest, ConfigurationWriteCommitRestart)
{
    unit_.SetRestartSilenceMs(1000);
    TpzUnitConfig read;
    ASSERT_TRUE(user_.ReadUnitConfig(0, read));
    EXPECT_EQ(Wire(read), Wire(SampleTpzUnitConfig()));

    TpzUnitConfig edited = read;
    edited.SiteId = "PLANT 5";
    edited.Thresholds[TpzUnitConfig::kHysteresis] = 30;
    edited.Cts[2].Primary = 1200;
    ASSERT_TRUE(user_.WriteUnitConfig(edited));
    EXPECT_EQ(Wire(unit_.Staged()), Wire(edited));
    EXPECT_EQ(Wire(unit_.Committed()), Wire(SampleTpzUnitConfig()));
    EXPECT_EQ(unit_.LastConfigWrite(), Wire(edited));
    TpzUnitConfig staged;
    ASSERT_TRUE(user_.ReadUnitConfig(1, staged));
    EXPECT_EQ(staged.SiteId, "PLANT 5");
    EXPECT_FALSE(user_.ReadUnitConfig(2, staged));

    ASSERT_TRUE(user_.CommitConfig());
    EXPECT_EQ(unit_.CommitCount(), 1);
    EXPECT_EQ(Wire(unit_.Committed()), Wire(edited));

    // A restart without the guard value is refused.
    Buffer request(8), reply(64);
    request.PutU8(TpzUser::kRestart);
    request.PutU32(0x12345678);
    ASSERT_TRUE(link_.Transact(0, request, reply, GzpLink::kCommand));
    EXPECT_EQ(reply.GetU8(), SimUnit::kRefusedStatus);
    EXPECT_EQ(unit_.RestartCount(), 0);

    ASSERT_TRUE(user_.Restart());
    EXPECT_EQ(unit_.RestartCount(), 1);
    uint16_t state = 0;
    uint32_t value = 0;
    EXPECT_FALSE(user_.GetRunState(state, value));
    EXPECT_TRUE(Retry([&] { return user_.GetRunState(state, value); }, 40));
    TpzUnitConfig after;
    ASSERT_TRUE(user_.ReadUnitConfig(0, after));
    EXPECT_EQ(Wire(after), Wire(edited));
}

// A record whose trailing bytes do not belong to it is refused by the unit.
TEST_F(KtpzSimTest, MalformedConfigurationWriteIsRefused)
{
    Buffer request(4000), reply(64);
    request.PutU8(TpzUser::kWriteUnitConfig);
    PutTpzUnitConfig(request, SampleTpzUnitConfig());
    request.PutU8(0);
    ASSERT_TRUE(link_.Transact(0, request, reply, GzpLink::kCommand));
    EXPECT_EQ(reply.GetU8(), SimUnit::kRefusedStatus);
}

TEST_F(KtpzSimTest, ReadingsChangeAndCarryTheAlarms)
{
    unit_.SetAlarmFlags(TpzReadings::kOverTemperature, 0x07);
    unit_.SetAlarmFlags(14, 0x04);
    TpzReadings first, second;
    ASSERT_TRUE(user_.GetReadings(first));
    ASSERT_TRUE(user_.GetReadings(second));
    const TpzReadings expected = SimKtpz::ReadingsFor(0);
    EXPECT_EQ(first.Frequency, expected.Frequency);
    EXPECT_EQ(first.Vll[5], expected.Vll[5]);
    EXPECT_EQ(first.Currents[4].KFactor, expected.Currents[4].KFactor);
    EXPECT_EQ(first.Totals[TpzReadings::kTotalWatts], expected.Totals[TpzReadings::kTotalWatts]);
    EXPECT_EQ(second.Vln[0], SimKtpz::ReadingsFor(1).Vln[0]);
    EXPECT_NE(first.Vln[0], second.Vln[0]);
    EXPECT_EQ(first.Alarms[TpzReadings::kOverTemperature].Flags, 0x07);
    EXPECT_EQ(first.Alarms[14].Flags, 0x04);
    EXPECT_EQ(first.Alarms[0].Flags, 0x00);

    ASSERT_TRUE(user_.ClearAlarms());
    EXPECT_EQ(unit_.AlarmClearCount(), 1);
    TpzReadings third;
    ASSERT_TRUE(user_.GetReadings(third));
    EXPECT_EQ(third.Alarms[TpzReadings::kOverTemperature].Flags, 0x03);
    EXPECT_EQ(third.Alarms[14].Flags, 0x00);
    EXPECT_EQ(unit_.ReadingsServed(), 3u);
}

TEST_F(KtpzSimTest, EnergyResetAndClock)
{
    unit_.SetEnergy(500.0f);
    float kwh = 0.0f;
    ASSERT_TRUE(user_.GetEnergy(kwh));
    EXPECT_NEAR(kwh, 500.0f, 0.5f);
    ASSERT_TRUE(user_.ResetEnergy());
    EXPECT_EQ(unit_.EnergyResetCount(), 1);
    ASSERT_TRUE(user_.GetEnergy(kwh));
    EXPECT_LT(kwh, 0.5f);

    const int64_t set = 1700000000;
    ASSERT_TRUE(user_.SetClock(set));
    int64_t now = 0;
    ASSERT_TRUE(user_.GetClock(now));
    EXPECT_GE(now, set);
    EXPECT_LE(now, set + 60);
}

// The monitor's way through the log: the first load asks newest - k for
// k = count - 1 .. 0, later cycles follow the newest index one by one; the
// index wraps from 65535 to 0.
TEST_F(KtpzSimTest, EventLogThroughAWrapOfTheIndex)
{
    unit_.SetNewestIndex(65533);
    for (uint16_t id = 1; id <= 4; ++id)
        unit_.AddEvent(id, uint16_t(10 * id), uint16_t(20 * id), 1000u + id);
    int count = 0, newest = 0;
    ASSERT_TRUE(user_.GetEventLogInfo(0, count, newest));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(newest, 1);

    std::vector<uint16_t> asked, ids;
    for (int k = count - 1; k >= 0; --k) {
        TpzUser::Event event;
        const uint16_t index = uint16_t(newest - k);
        ASSERT_TRUE(user_.GetEventLogEntry(0, index, event));
        asked.push_back(event.index);
        ids.push_back(event.id);
        EXPECT_EQ(event.param1, 10 * event.id);
        EXPECT_EQ(event.time, 1000 + event.id);
    }
    EXPECT_EQ(asked, (std::vector<uint16_t>{65534, 65535, 0, 1}));
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 2, 3, 4}));

    for (uint16_t id = 5; id <= 7; ++id)
        unit_.AddEvent(id, 0, 0);
    ASSERT_TRUE(user_.AddEvent(0, 8, 0, 0));
    uint16_t last = uint16_t(newest);
    ASSERT_TRUE(user_.GetEventLogInfo(0, count, newest));
    EXPECT_EQ(newest, 5);
    ids.clear();
    while (last != newest) {
        last = uint16_t(last + 1);
        TpzUser::Event event;
        ASSERT_TRUE(user_.GetEventLogEntry(0, last, event));
        ids.push_back(event.id);
    }
    EXPECT_EQ(ids, (std::vector<uint16_t>{5, 6, 7, 8}));

    TpzUser::Event event;
    EXPECT_FALSE(user_.GetEventLogEntry(0, 6, event)); // not logged yet
    EXPECT_FALSE(user_.GetEventLogEntry(1, 5, event)); // no such log

    ASSERT_TRUE(user_.ClearEventLog(0));
    ASSERT_TRUE(user_.GetEventLogInfo(0, count, newest));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(newest, 5);
    EXPECT_FALSE(user_.GetEventLogEntry(0, 5, event));
    EXPECT_EQ(unit_.EventLogClearCount(), 1);
}

TEST_F(KtpzSimTest, CpldRegisters)
{
    unit_.SetCpldInputs(0x1001);
    uint16_t word = 0;
    ASSERT_TRUE(user_.ReadCpldRegister(0, word));
    EXPECT_EQ(word, 0x1001);
    EXPECT_FALSE(user_.ReadCpldRegister(1, word));

    ASSERT_TRUE(user_.WriteCpldRegister(0, 0x0001));
    ASSERT_TRUE(user_.WriteCpldRegister(0, 0x0021));
    EXPECT_EQ(unit_.CpldOutputs(), 0x0021);
    EXPECT_EQ(unit_.CpldOutputWrites(), 2);

    EXPECT_FALSE(user_.WriteCpldRegister(1, 0x1234));
    EXPECT_EQ(unit_.EpoCount(), 0);
    ASSERT_TRUE(user_.WriteCpldRegister(1, TpzUser::kEpoGuard));
    EXPECT_EQ(unit_.EpoCount(), 1);
    EXPECT_FALSE(user_.WriteCpldRegister(2, 0));
}

TEST_F(KtpzSimTest, LineSpeedMode)
{
    unit_.SetLineSpeed(true);
    TpzUnitConfig read;
    ASSERT_TRUE(user_.ReadUnitConfig(0, read));
    EXPECT_EQ(read.UnitName, "TAVREL KTPZ");
    TpzReadings readings;
    ASSERT_TRUE(user_.GetReadings(readings));
    EXPECT_GT(unit_.BytesSent(), uint64_t(TpzReadings::kWireSize));
}

// The unit's lag behind the line is its own time only: the wire time of the
// exchanges is not in it, a reply the unit holds back is. Measured on a live
// line, the lag also holds the unit thread's waits for a busy CPU, so the
// line's share is told apart on fixed times below.
TEST_F(KtpzSimTest, PacingLagLeavesOutTheWireTime)
{
    TpzReadings readings;
    ASSERT_TRUE(user_.GetReadings(readings));
    EXPECT_EQ(unit_.PacingLag().count(), 0) << "unpaced";

    // The unit adds an exchange's lag once the reply is out, so the tool may
    // hold the reply first; the reply to the next request shows the unit has
    // done it.
    unit_.SetLineSpeed(true);
    for (int i = 0; i < 3 + 1; ++i)
        ASSERT_TRUE(user_.GetReadings(readings));
    const auto paced = unit_.PacingLag();
    EXPECT_GE(paced.count(), 0);

    SimUnit::Faults held;
    held.delay = 1;
    held.delayMs = 60;
    unit_.InjectFaults(TpzUser::kGetReadings, held);
    ASSERT_TRUE(user_.GetReadings(readings));
    ASSERT_TRUE(user_.GetReadings(readings));
    EXPECT_GE(unit_.PacingLag() - paced, std::chrono::milliseconds(60));
}

// When a reply was due on the line alone, and how late it went out: a reply
// follows its request or, when the previous one is still on the wire, that
// one; only the time beyond its own wire time is lag.
TEST(LinePaceTest, LagIsWhatTheReplyTookBeyondTheLine)
{
    using namespace std::chrono;
    using LinePace::Clock;
    const Clock::time_point t0{seconds(100)};
    const auto wire = LinePace::WireTime(size_t(TpzReadings::kWireSize));
    ASSERT_GT(wire, milliseconds(10)) << "a reply's own wire time must be large enough to tell apart";
    const struct {
        const char* name;
        Clock::time_point requestIn, previousDue, replyOut;
        nanoseconds lag;
    } cases[] = {
        {"on time", t0, t0 - seconds(1), t0 + wire, nanoseconds(0)},
        {"late by 3 ms", t0, t0 - seconds(1), t0 + wire + milliseconds(3), milliseconds(3)},
        {"behind the previous reply", t0, t0 + milliseconds(5), t0 + milliseconds(5) + wire, nanoseconds(0)},
        {"behind it and late", t0, t0 + milliseconds(5), t0 + milliseconds(7) + wire, milliseconds(2)},
    };
    for (const auto& c : cases) {
        const auto due = LinePace::ReplyDue(c.requestIn, c.previousDue, size_t(TpzReadings::kWireSize));
        EXPECT_EQ(LinePace::Lag(c.replyOut, due), c.lag) << c.name;
    }
    EXPECT_EQ(LinePace::WireTime(11520), seconds(1)) << "115200 baud, ten bits a byte";
}

// Every operation of the tools through one injected fault: the first try
// fails (or the channel sees through the fault), a repeat succeeds, and the
// unit ends in the right state.
struct FaultCase {
    const char* name;
    SimUnit::Faults faults;
    bool firstSucceeds;
    bool replyLost; // the first reply never arrives: the channel waits it out
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

SimUnit::Faults One(int SimUnit::Faults::*member)
{
    SimUnit::Faults f;
    f.*member = 1;
    return f;
}

class KtpzFaultTest : public KtpzSimTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(KtpzFaultTest, EachOperationRecovers)
{
    const FaultCase& fc = GetParam();
    TpzUnitConfig edited = SampleTpzUnitConfig();
    edited.TagNo = "PDU-99";
    TpzUnitConfig read;
    TpzReadings readings;
    float kwh = 0.0f;
    uint16_t word = 0;
    int count = 0, newest = 0;
    TpzUser::Event event;
    unit_.SetCpldInputs(0x00F0);
    unit_.AddEvent(3, 0, 0);

    struct Op {
        const char* name;
        uint8_t command;
        std::function<bool()> call;
    };
    const Op ops[] = {
        {"read config", TpzUser::kReadUnitConfig, [&] { return user_.ReadUnitConfig(0, read); }},
        {"write config", TpzUser::kWriteUnitConfig, [&] { return user_.WriteUnitConfig(edited); }},
        {"commit", TpzUser::kCommitConfig, [&] { return user_.CommitConfig(); }},
        {"readings", TpzUser::kGetReadings, [&] { return user_.GetReadings(readings); }},
        {"energy", TpzUser::kGetEnergy, [&] { return user_.GetEnergy(kwh); }},
        {"log info", TpzUser::kGetEventLogInfo, [&] { return user_.GetEventLogInfo(0, count, newest); }},
        {"log entry", TpzUser::kGetEventLogEntry, [&] { return user_.GetEventLogEntry(0, 1, event); }},
        {"cpld read", TpzUser::kReadCpldRegister, [&] { return user_.ReadCpldRegister(0, word); }},
        {"cpld write", TpzUser::kWriteCpldRegister, [&] { return user_.WriteCpldRegister(0, 0x0102); }},
    };
    for (const Op& op : ops) {
        // A lost commit reply would cost the commit's 10-second wait; the
        // other operations cover the lost-reply road.
        if (fc.replyLost && op.command == TpzUser::kCommitConfig) {
            EXPECT_TRUE(op.call()) << op.name;
            continue;
        }
        unit_.InjectFaults(op.command, fc.faults);
        EXPECT_EQ(op.call(), fc.firstSucceeds) << op.name;
        EXPECT_TRUE(Retry(op.call)) << op.name;
    }
    EXPECT_EQ(read.UnitName, "TAVREL KTPZ");
    EXPECT_EQ(unit_.Committed().TagNo, "PDU-99");
    EXPECT_NE(readings.Frequency, 0.0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(event.id, 3);
    EXPECT_EQ(word, 0x00F0);
    EXPECT_EQ(unit_.CpldOutputs(), 0x0102);
}

INSTANTIATE_TEST_SUITE_P(Faults, KtpzFaultTest,
                         ::testing::Values(FaultCase{"noAnswer", One(&SimUnit::Faults::noAnswer), false, true},
                                           FaultCase{"refuse", One(&SimUnit::Faults::refuse), false, false},
                                           FaultCase{"shortReply", One(&SimUnit::Faults::shortReply), false, false},
                                           FaultCase{"crcError", One(&SimUnit::Faults::crcError), false, true},
                                           FaultCase{"garbage", One(&SimUnit::Faults::garbage), true, false},
                                           FaultCase{"staleSequence", One(&SimUnit::Faults::staleSequence), true,
                                                     false}),
                         CaseName());

} // namespace
