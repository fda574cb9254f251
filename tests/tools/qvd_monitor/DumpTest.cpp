// The dump files byte for byte against files written by hand from the
// line formats, for a known configuration, readings and event logs; and the
// dumps as the user meets them, through the engine's flows and the seam's
// script.
#include "DumpFlows.h"
#include "EventLogDump.h"
#include "LinkStatus.h"
#include "QuietSink.h"
#include "QvdMonitorEngine.h"
#include "ReadingsDump.h"
#include "ScriptMonitorUi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace qvd_monitor;
using namespace monitor_common;

namespace {

// Reads the whole file in binary mode, so line endings are compared byte for byte. A file that
// cannot be opened gives an empty string, which is why the tests assert that their expected text
// is not empty.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts the process id in the name so that test processes sharing one temp directory do not
// collide. Only a path is built here: the "no-such-folder" path below depends on that folder never
// being created.
std::string TempPath(const char* name) { return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name; }

// Only panels 0 and 1 are filled, and the rest keep what QvdfConfig gives them. Commas and quotes
// in the names exercise CSV quoting. BreakerCnt and SubfeedCnt limit which breaker and subfeed
// rows may appear in the file.
QvdfConfig KnownConfig()
{
    QvdfConfig c;
    PanelBlock& a = c.Panels[0];
    a.Panel.PanelName = "Main, \"A\"";
    a.Panel.BreakerCnt = 2;
    a.Panel.SubfeedCnt = 1;
    a.Panel.Mains.MainFeed.Rating = 300;
    a.Panel.Mains.MainFeed.Ct = {0, 1, 127, 3, 4, 5};
    a.Breakers[0].Name = "Lights, east";
    a.Breakers[0].Poles = 2;
    a.Breakers[0].Rating = 20;
    a.Breakers[0].Ct = {6, 7, 127};
    a.Breakers[1].Name = "Pump";
    a.Breakers[1].Poles = 1;
    a.Breakers[1].Rating = 15;
    a.Breakers[1].Ct = {127, 127, 127};
    a.Subfeeds[0].Name = "Sub, 1";
    a.Subfeeds[0].Rating = 100;
    a.Subfeeds[0].Ct = {8, 9, 10, 127, 11, 12};
    PanelBlock& b = c.Panels[1];
    b.Panel.PanelName = "B";
    b.Panel.BreakerCnt = 0;
    b.Panel.SubfeedCnt = 0;
    b.Panel.Mains.MainFeed.Rating = 0; // I-PCT has nothing to divide by
    b.Panel.Mains.MainFeed.Ct = {59, 127, 127, 127, 127, 127};
    return c;
}

// Each CT's values come from its index n; for example, CT 2 gets IRms 3.5, Watts 3500 and VoltAmps
// 6000. The fractions used (0.125, 0.90625, 100.5 and so on) are exact in float, so their printed
// form does not hinge on rounding.
ReadingsStore::Snapshot KnownReadings()
{
    // Value-initialised, so every field not set below is zero.
    ReadingsStore::Snapshot s{};
    for (size_t n = 0; n < s.Cts.size(); ++n) {
        CtReadings& c = s.Cts[n];
        c.IRms = float(n) + 1.5f;
        c.IThd = 0.125f;
        c.ICrestFactor = 1.25f;
        c.Watts = 1000.0f * float(n + 1) + 500.0f;
        c.VoltAmps = 2000.0f * float(n + 1);
        c.PowerFactor = 0.75f;
    }
    PanelReadings& a = s.Panels[0].Panel;
    const float vll[] = {208.5f, 207.5f, 206.5f}, vln[] = {120.5f, 119.5f, 9.5f};
    const float vthd[] = {0.25f, 0.125f, 0.5f}, vcf[] = {1.25f, 1.5f, 1.75f};
    for (int k = 0; k < 3; ++k) {
        a.Vll[k] = vll[k];
        a.Vln[k] = vln[k];
        a.VThd[k] = vthd[k];
        a.VCrestFactor[k] = vcf[k];
    }
    a.MainFeed.Watts = 30000;
    a.MainFeed.VoltAmps = 40000;
    a.MainFeed.PowerFactor = 0.75f;
    a.Kwh = 100.5f;
    BranchReadings& b0 = s.Panels[0].Breakers[0];
    b0.LoadPercent = 12.5f;
    b0.Watts = 1500;
    b0.VoltAmps = 1600;
    b0.PowerFactor = 0.90625f;
    b0.Kwh = 3.5f;
    BranchReadings& s0 = s.Panels[0].Subfeeds[0];
    s0.LoadPercent = 50.5f;
    s0.Watts = 5000;
    s0.VoltAmps = 6000;
    s0.PowerFactor = 0.8125f;
    s0.Kwh = 10.25f;
    // Readings of places the configuration does not use stay out of the file.
    s.Panels[0].Breakers[2].LoadPercent = 99;
    // Panel B has BreakerCnt 0, so this reading must also stay out of the file, just like
    // Breakers[2] on panel A, which has only two breakers.
    s.Panels[1].Breakers[0].LoadPercent = 99;
    // Only phase 0 of panel B is set; phases 1 and 2 stay zero from the value-initialisation.
    PanelReadings& pb = s.Panels[1].Panel;
    pb.Vll[0] = 400;
    pb.Vln[0] = 230;
    pb.VThd[0] = 0.09375f;
    pb.VCrestFactor[0] = 1.4375f;
    return s;
}

TEST(MonitorDumps, ReadingsFileMatchesTheHandWrittenFile)
{
    const std::string expected = ReadFile(PDU_QVD_MONITOR_TEST_DATA "/readings.csv");
    ASSERT_FALSE(expected.empty());
    const std::string path = TempPath("readings.csv");
    // Writes with no note, which the next test shows adds nothing before the body.
    const DumpFileResult result = WriteReadingsDump(path, KnownConfig(), KnownReadings());
    ASSERT_TRUE(result.Ok()) << result.Message(path);
    EXPECT_EQ(ReadFile(path), expected);
    // Reached only when the assertions above pass; otherwise the temp file is left behind.
    std::remove(path.c_str());
}

// Stale readings: the note stands alone on the first line, the file as
// ever below it.
TEST(MonitorDumps, StaleReadingsFileOpensWithItsNote)
{
    const std::string expected = ReadFile(PDU_QVD_MONITOR_TEST_DATA "/readings.csv");
    const std::string path = TempPath("stale-readings.csv");
    const std::string note = "Readings from before 10:00:07: the line to the unit was lost then";
    const DumpFileResult result = WriteReadingsDump(path, KnownConfig(), KnownReadings(), note);
    ASSERT_TRUE(result.Ok()) << result.Message(path);
    // The layout is the note, an empty line, then the same bytes as the plain dump.
    EXPECT_EQ(ReadFile(path), note + "\n\n" + expected);
    std::remove(path.c_str());
}

// Appends the event as the store's newest, so the order of calls sets the order of entries in the
// store.
void Add(EventLogStore& store, uint16_t index, uint16_t id, int64_t time, uint16_t p1, uint16_t p2)
{
    QvdUser::Event e;
    e.index = index;
    e.id = id;
    e.time = time;
    e.param1 = p1;
    e.param2 = p2;
    store.AddNewest(e);
}

TEST(MonitorDumps, EventLogFileMatchesTheHandWrittenFile)
{
    // Fixes the zone so that formatted timestamps match the hand-written file on any machine;
    // tzset makes the C library pick up the new TZ.
    setenv("TZ", "UTC", 1);
    tzset();
    EventLogSet logs;
    Add(logs.Log(0), 1, 2000, 0, 0, 0);
    Add(logs.Log(0), 2, 4000, 1797411723, 0, 185);
    // A time far outside the usual range, which pins how the file prints such a value.
    Add(logs.Log(2), 7, 6001, int64_t(0x7FFFFFFFABCDEF01LL), 0, 0);

    const std::string expected = ReadFile(PDU_QVD_MONITOR_TEST_DATA "/eventlog.csv");
    ASSERT_FALSE(expected.empty());
    const std::string path = TempPath("eventlog.csv");
    ASSERT_TRUE(WriteEventLogCsv(path, logs, true).Ok());
    EXPECT_EQ(ReadFile(path), expected);

    // Without the service user the SERVICE section is left out.
    ASSERT_TRUE(WriteEventLogCsv(path, logs, false).Ok());
    // Without the service user, the expected file is cut just before its "SERVICE EVENT LOG"
    // heading. If the heading were absent, find would return npos and the whole file would be
    // expected.
    EXPECT_EQ(ReadFile(path), expected.substr(0, expected.find("SERVICE EVENT LOG")));
    std::remove(path.c_str());
}

TEST(MonitorDumps, ConfigurationFileIsTheTextDump)
{
    QvdfConfig config;
    // The defaults are compared against the shared QVD test data, not the monitor's own data
    // folder.
    config.SetDefaults();
    const std::string expected = ReadFile(PDU_QVD_TEST_DATA "/qvdf_defaults.qvdf.txt");
    ASSERT_FALSE(expected.empty());
    const std::string path = TempPath("config.qvdf.txt");
    ASSERT_TRUE(WriteConfigurationDump(path, config).Ok());
    EXPECT_EQ(ReadFile(path), expected);
    std::remove(path.c_str());
}

// A file that cannot be created, or whose bytes do not reach the disk, is
// told with its path and is never reported as written.
TEST(MonitorDumps, FailuresAreTold)
{
    // The folder is never created, so the open fails and the message carries strerror's text for
    // ENOENT.
    const std::string missing = TempPath("no-such-folder") + "/readings.csv";
    const DumpFileResult notCreated = WriteReadingsDump(missing, KnownConfig(), KnownReadings());
    EXPECT_EQ(notCreated.State, DumpFileResult::NotCreated);
    EXPECT_EQ(notCreated.Message(missing),
              "Could not create output file: " + missing + "\n\nNo such file or directory");

    QvdfConfig config;
    config.SetDefaults();
    // /dev/full opens but every write fails, which reaches the WriteFailed branch. The check is
    // skipped where the device is absent or not writable.
    if (access("/dev/full", W_OK) == 0) {
        const DumpFileResult full = WriteConfigurationDump("/dev/full", config);
        EXPECT_EQ(full.State, DumpFileResult::WriteFailed);
        EXPECT_NE(full.Message("/dev/full").find("Could not write output file: /dev/full"), std::string::npos);
        // Even the dump of a default-constructed EventLogSet must report WriteFailed on /dev/full.
        EXPECT_EQ(WriteEventLogCsv("/dev/full", *std::make_unique<EventLogSet>(), true).State,
                  DumpFileResult::WriteFailed);
    }
}

TEST(MonitorDumps, CsvQuoting)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", "\"\""}, {"Pump", "\"Pump\""}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""}};
    for (const auto& c : cases)
        EXPECT_EQ(QuoteCsv(c.in), c.out) << c.in;
}

// Each dump offers its own file type and name; a cancelled dialog writes
// nothing and says nothing; a written file is the engine's stores as they
// are, and only the configuration dump says so.
TEST(MonitorDumps, FlowsOfferTheirFileWriteItAndTellOnlyTheConfiguration)
{
    // The event-log flow formats timestamps, so the zone is fixed here as well.
    setenv("TZ", "UTC", 1);
    tzset();
    using Choice = QvdMonitorUi::SaveFileChoice;
    struct Case {
        const char* name;
        std::function<void(DumpFlows&)> run;
        Choice offered;
        std::string expected; // the file's text; empty: the configuration's text dump
        bool toldSuccess;
    };
    QuietSink sink;
    // A QuietSink engine whose stores are filled directly below, not from a unit.
    QvdMonitorEngine engine(sink);
    engine.Config() = KnownConfig();
    const ReadingsStore::Snapshot readings = KnownReadings();
    ReadingsStore& store = engine.Readings();
    // Every breaker and subfeed slot is stored, including unused ones, so the flow's file must
    // still match readings.csv, which leaves them out.
    for (int p = 0; p < 2; ++p) {
        const PanelReadingsBlock& block = readings.Panels[size_t(p)];
        store.StorePanel(p, block.Panel);
        for (int b = 0; b < PanelReadingsBlock::kBreakerCount; ++b)
            store.StoreBreaker(p, b, block.Breakers[size_t(b)]);
        for (int f = 0; f < PanelReadingsBlock::kSubfeedCount; ++f)
            store.StoreSubfeed(p, f, block.Subfeeds[size_t(f)]);
        store.StoreEnergy(p, block);
    }
    for (size_t ct = 0; ct < readings.Cts.size(); ++ct)
        store.StoreCt(int(ct), readings.Cts[ct]);
    Add(engine.EventLogs().Log(0), 1, 2000, 0, 0, 0);
    Add(engine.EventLogs().Log(0), 2, 4000, 1797411723, 0, 185);
    Add(engine.EventLogs().Log(2), 7, 6001, int64_t(0x7FFFFFFFABCDEF01LL), 0, 0);
    // A lost link makes DumpReadings prefix the note that LinkStatus::DumpNote gives, and that is
    // what the stale case expects.
    LinkStatus lost;
    lost.state = LinkStatus::State::Lost;
    lost.since = 1;
    const std::string readingsFile = ReadFile(PDU_QVD_MONITOR_TEST_DATA "/readings.csv");
    ASSERT_FALSE(readingsFile.empty());

    const Case cases[] = {
        {"readings", [](DumpFlows& f) { f.DumpReadings(LinkStatus()); },
         Choice{"QVDF Readings Dump (*.csv)|*.csv", "readings.csv", "csv"}, readingsFile, false},
        {"stale readings", [&](DumpFlows& f) { f.DumpReadings(lost); },
         Choice{"QVDF Readings Dump (*.csv)|*.csv", "readings.csv", "csv"}, lost.DumpNote() + "\n\n" + readingsFile,
         false},
        {"event log", [](DumpFlows& f) { f.DumpEventLog(); },
         Choice{"QVDF Event Log Dump (*.csv)|*.csv", "eventlog.csv", "csv"},
         ReadFile(PDU_QVD_MONITOR_TEST_DATA "/eventlog.csv"), false},
        {"configuration", [](DumpFlows& f) { f.DumpConfiguration(); },
         Choice{"QVDF Config Dump (*.qvdf.txt)|*.qvdf.txt", "config.qvdf.txt", "qvdf.txt"}, "", true},
    };
    // Each case gets a fresh script UI: the first save answer, nullopt, cancels the dialog, and
    // the second gives the path.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath("flow-dump.txt");
        // Cleared first so that the F_OK check after the cancelled run proves nothing was written.
        std::remove(path.c_str());
        ScriptMonitorUi ui(engine.Core().Link());
        ui.saveFiles = {std::nullopt, path};
        DumpFlows flows(engine, ui, true);

        c.run(flows);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(access(path.c_str(), F_OK), -1) << "cancelled: nothing written";

        c.run(flows);
        // One offered choice per run, the cancelled run included, and both must carry the case's
        // filter, name and extension.
        ASSERT_EQ(ui.saveChoices.size(), 2u);
        for (const Choice& offered : ui.saveChoices) {
            EXPECT_EQ(offered.filter, c.offered.filter);
            EXPECT_EQ(offered.defaultName, c.offered.defaultName);
            EXPECT_EQ(offered.defaultExtension, c.offered.defaultExtension);
        }
        const std::string written = ReadFile(path);
        if (c.expected.empty())
            EXPECT_EQ(written.rfind("Schema Version: ", 0), 0u) << written.substr(0, 80);
        else
            EXPECT_EQ(written, c.expected);
        // Only the configuration flow tells of success, with Icon::None; the other dumps stay
        // silent.
        std::vector<std::pair<std::string, FlowUi::Icon>> told;
        if (c.toldSuccess)
            told.push_back({"Successfully dumped configuration to: " + path, FlowUi::Icon::None});
        EXPECT_EQ(ui.messages, told);
        EXPECT_EQ(ui.waits, 0);
        std::remove(path.c_str());
    }
    // Stops the engine's core after all cases have run against the same engine.
    engine.Core().Exit();
}

} // namespace
