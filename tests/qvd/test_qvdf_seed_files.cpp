// Whole configuration files of both layouts, laid out field by field without
// the model's writers: each loads, says what it holds and saves back byte for
// byte. They are also the checked-in seeds of the file-loader fuzz target,
// so a change of the layouts shows here first; with PDU_WRITE_FUZZ_SEEDS set
// the test writes them there instead of comparing.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FileImage.h"
#include "MemFile.h"
#include "QvdfConfig.h"
#include "QvdfConfigV3.h"
#include "RecordBytes.h"

namespace {

struct BreakerImage {
    std::string name;
    unsigned rating, position, poles;
    std::array<unsigned, 3> ct;
};

struct SubfeedImage {
    std::string name;
    unsigned rating, position, poles, placement;
    std::array<unsigned, 6> ct;
};

struct PanelImage {
    std::string name, password1, password2;
    bool installed;
    // Layout, PanelSize, RatedBy, KvaRating, MainBoardType, the two
    // connector types, the two large-panel words, Reserved4, Reserved5.
    std::array<unsigned, 11> words;
    // Voltage rating, the two voltage setpoints, nominal frequency, the two
    // frequency setpoints, hysteresis interval.
    std::array<unsigned, 7> mains;
    SubfeedImage mainFeed;
    std::vector<BreakerImage> breakers; // the records in use
    std::vector<SubfeedImage> subfeeds;
};

struct CtImage {
    unsigned primary, secondary, voltageIndex, signalPath, flag;
    float amps;
};

// The CT table of the factory defaults; the main feed's CTs carry its
// phases, every other CT no voltage.
std::vector<CtImage> DefaultCts()
{
    std::vector<CtImage> cts;
    for (unsigned n = 0; n < 118; ++n) {
        const unsigned k = n % 59, b = 3 * (n / 59);
        if (k <= 2)
            cts.push_back({200, 1, b + k, 0, 0, 2.25f});
        else if (k == 3)
            cts.push_back({500, 1, 7, 1, 0, 3.9375f});
        else if (k == 4)
            cts.push_back({100, 1, 7, 2, 0, 0.25f});
        else if (k <= 46)
            cts.push_back({1000, 1, 7, 10, 1, 0.1f});
        else if (k <= 55)
            cts.push_back({100, 1, 7, 3, 0, 1.0f});
        else
            cts.push_back({7500, 1, 7, 11, 1, 0.1f});
    }
    return cts;
}

// The voltage index a signal expects: phases by position for panel slots,
// X, Y, Z in order on the main feed and auxiliary subfeeds, none for N and G.
void SetVoltageIndexes(std::vector<CtImage>& cts, unsigned panel, const BreakerImage& b)
{
    for (unsigned j = 0; j < b.poles; ++j)
        cts[b.ct[j]].voltageIndex = (b.position + j - 1) % 3 + 3 * panel;
}

void SetVoltageIndexes(std::vector<CtImage>& cts, unsigned panel, const SubfeedImage& s)
{
    for (unsigned j = 0; j < 6; ++j) {
        if (s.ct[j] == 127)
            continue;
        const unsigned phase = s.placement == 1 ? (s.position + j - 1) % 3 : j;
        cts[s.ct[j]].voltageIndex = j < 3 ? phase + 3 * panel : 7;
    }
}

void PutSubfeed(FileImage& f, const SubfeedImage& s)
{
    f.Str(s.name).Words({s.rating, s.position, s.poles, s.placement, 80, 70, 95, 5, 5});
    for (unsigned ct : s.ct)
        f.U16(ct);
    f.U16(0); // closing reserved word
}

void PutCts(FileImage& f, const std::vector<CtImage>& cts)
{
    for (const CtImage& c : cts)
        f.Words({c.primary, c.secondary, c.voltageIndex, c.signalPath, c.flag}).F32(c.amps);
}

// A schema-4 or -5 file: K breaker records per panel, 84 when panel A has
// more than 42 positions.
Bytes CurrentFile(const std::string& unitName, unsigned address, bool cross, uint32_t baud, unsigned parity,
                  const std::array<PanelImage, 2>& panels, const std::vector<CtImage>& cts)
{
    const unsigned k = panels[0].words[1] > 42 ? 84 : 42;
    FileImage f;
    f.U16(k == 84 ? 5 : 4);
    f.Str(unitName).U16(address).U8(cross ? 1 : 0).U32(baud).U16(parity);
    for (unsigned i = 0; i < 35; ++i)
        f.U16(i == 0 ? 0x0101 : i == 34 ? 0xBEEF : 0);
    for (const PanelImage& p : panels) {
        f.Str(p.name).Str(p.password1).Str(p.password2).U8(p.installed ? 1 : 0);
        for (unsigned w : p.words)
            f.U16(w);
        f.U16(unsigned(p.breakers.size())).U16(unsigned(p.subfeeds.size()));
        for (unsigned w : p.mains)
            f.U16(w);
        PutSubfeed(f, p.mainFeed);
        for (unsigned i = 0; i < k; ++i) {
            if (i < p.breakers.size()) {
                const BreakerImage& b = p.breakers[i];
                f.Str(b.name).Words({b.rating, b.position, b.poles, b.ct[0], b.ct[1], b.ct[2], 80, 70, 0, 5});
            } else {
                f.Str("").Words({0, 0, 0, 127, 127, 127, 0, 0, 0, 0});
            }
        }
        for (unsigned i = 0; i < 16; ++i)
            PutSubfeed(f,
                       i < p.subfeeds.size() ? p.subfeeds[i]
                                             : SubfeedImage{"", 0, 0, 0, 0, {127, 127, 127, 127, 127, 127}});
    }
    PutCts(f, cts);
    return f.File();
}

SubfeedImage MainFeed(unsigned panel, unsigned poles = 3)
{
    const unsigned c = 59 * panel;
    return {"MAIN PANEL FEED", 225, 1, poles, 0, {c, c + 1, c + 2, c + 3, c + 4, 127}};
}

PanelImage DefaultPanel(unsigned panel)
{
    PanelImage p{panel == 0 ? "PANEL A" : "PANEL B",
                 "",
                 "",
                 true,
                 {1, 42, 0, 0, panel, 0, 0, 0, 0, 0, 0},
                 {208, 6, 13, 60, 5, 5, 5},
                 MainFeed(panel),
                 {},
                 {}};
    return p;
}

// Breakers of one to three poles and subfeeds in the panel and in the
// auxiliary positions, every CT on its own panel with the voltage its
// position expects: nothing to find.
Bytes SoundSchemaFour()
{
    std::array<PanelImage, 2> panels = {DefaultPanel(0), DefaultPanel(1)};
    panels[0].breakers = {
        {"LIGHTS 1", 20, 1, 1, {5, 127, 127}}, {"HVAC", 30, 2, 2, {6, 7, 127}}, {"PUMP", 40, 4, 3, {8, 9, 10}}};
    panels[0].subfeeds = {{"SUB IN PANEL", 100, 22, 3, 1, {11, 12, 13, 14, 15, 127}},
                          {"AUX FEED", 60, 1, 3, 2, {47, 48, 49, 127, 127, 127}}};
    panels[1].breakers = {{"B-SIDE", 15, 42, 1, {64, 127, 127}}};
    std::vector<CtImage> cts = DefaultCts();
    for (unsigned p = 0; p < 2; ++p) {
        for (const BreakerImage& b : panels[p].breakers)
            SetVoltageIndexes(cts, p, b);
        for (const SubfeedImage& s : panels[p].subfeeds)
            SetVoltageIndexes(cts, p, s);
    }
    return CurrentFile("SITE 4", 0, false, 9600, 0, panels, cts);
}

// A large panel A (84 breaker records per panel, positions past 42 in use)
// with the QVDF boards, CTs taken across the panels, and a number of things
// that correction mends: signal paths, voltage indexes, an auxiliary subfeed
// without a position, an unknown placement, an unsupported main board and a
// main feed of two poles.
Bytes LargePanelSchemaFive()
{
    std::array<PanelImage, 2> panels = {DefaultPanel(0), DefaultPanel(1)};
    PanelImage& a = panels[0];
    a.password1 = "1234";
    a.words = {0, 84, 1, 150, 4, 7, 8, 9, 1, 0, 0};
    a.mains = {480, 10, 10, 60, 3, 3, 10};
    a.breakers = {{"AHU 1", 30, 43, 3, {64, 65, 66}},
                  {"LIGHTS 84", 20, 84, 1, {30, 127, 127}},
                  {"RECEPT", 20, 10, 2, {10, 11, 127}}};
    a.subfeeds = {{"AUX 1", 60, 0, 3, 2, {47, 48, 49, 127, 127, 127}},
                  {"PANEL SUB", 100, 60, 3, 1, {50, 51, 52, 53, 54, 127}},
                  {"ODD PLACEMENT", 50, 5, 3, 3, {55, 56, 57, 127, 127, 127}}};
    PanelImage& b = panels[1];
    b.words = {1, 84, 0, 0, 2, 6, 9, 0, 0, 0, 0};
    b.mainFeed = MainFeed(1, 2);
    b.breakers = {{"B1", 15, 1, 1, {70, 127, 127}}};
    return CurrentFile("LARGE SITE", 3, true, 19200, 2, panels, DefaultCts());
}

// Breakers sharing panel positions and one of four poles.
Bytes OverlapsSchemaFour()
{
    std::array<PanelImage, 2> panels = {DefaultPanel(0), DefaultPanel(1)};
    panels[0].breakers = {{"FIRST", 20, 5, 2, {5, 6, 127}}, {"SECOND", 20, 6, 1, {7, 127, 127}}};
    panels[1].breakers = {{"FOUR POLE", 20, 1, 4, {64, 65, 66}}};
    return CurrentFile("OVERLAPS", 1, false, 9600, 0, panels, DefaultCts());
}

// Without placement and hysteresis; 30 + L bytes with the closing word.
void PutSubfeedV3(FileImage& f, const SubfeedImage& s)
{
    f.Str(s.name).Words({s.rating, s.position, s.poles, 80, 70, 95, 5});
    for (unsigned ct : s.ct)
        f.U16(ct);
    f.U16(0);
}

// A schema-3 file: scale factors in the unit record, 42 breaker and 8
// subfeed records per panel.
Bytes SchemaThree()
{
    FileImage f;
    f.U16(3);
    f.Str("OLD SITE").U16(2).F32(1.0f).F32(0.5f);
    for (int i = 0; i < 16; ++i)
        f.F32(1.0f + float(i) / 8);
    f.F32(2.0f);
    struct Panel {
        std::vector<BreakerImage> breakers;
        std::vector<SubfeedImage> subfeeds;
    };
    const Panel panels[2] = {
        {{{"LIGHTS", 20, 1, 1, {5, 127, 127}}, {"MOTOR", 30, 3, 3, {6, 7, 8}}},
         {{"AUX", 100, 2, 3, 2, {47, 48, 49, 127, 127, 127}}}},
        {{{"B SIDE", 15, 2, 2, {64, 65, 127}}}, {}},
    };
    for (unsigned p = 0; p < 2; ++p) {
        const unsigned c = 59 * p;
        f.Str(p == 0 ? "OLD A" : "OLD B").Str("pw").Str("");
        // Reserved1 .. Reserved5, Layout, the counts, the six mains words.
        f.Words({0, 9, 1, 0, 0, 1});
        f.U16(unsigned(panels[p].breakers.size())).U16(unsigned(panels[p].subfeeds.size()));
        f.Words({208, 6, 13, 60, 5, 5});
        PutSubfeedV3(f, {"MAIN", 225, 1, 3, 0, {c, c + 1, c + 2, c + 3, c + 4, 127}});
        for (unsigned i = 0; i < 42; ++i) {
            if (i < panels[p].breakers.size()) {
                const BreakerImage& b = panels[p].breakers[i];
                f.Str(b.name).Words({b.rating, b.position, b.poles, b.ct[0], b.ct[1], b.ct[2], 80, 70, 0, 5});
            } else {
                f.Str("").Words({0, 0, 0, 127, 127, 127, 0, 0, 0, 0});
            }
        }
        for (unsigned i = 0; i < 8; ++i)
            PutSubfeedV3(f,
                         i < panels[p].subfeeds.size() ? panels[p].subfeeds[i]
                                                       : SubfeedImage{"", 0, 0, 0, 0, {127, 127, 127, 127, 127, 127}});
    }
    PutCts(f, DefaultCts());
    return f.File();
}

struct SeedFile {
    const char* name;
    Bytes (*build)();
    int schema;
    // What Validate reports on the loaded configuration (schemas 4 and 5),
    // or on its conversion (schema 3).
    int findings;
    std::function<void(const QvdfConfig&)> check;
};

const SeedFile kSeeds[] = {
    {"schema4-sound.qvd.cfg", SoundSchemaFour, 4, 0,
     [](const QvdfConfig& c) {
         EXPECT_EQ(c.Panels[0].Panel.BreakerCnt, 3);
         EXPECT_EQ(c.Panels[0].Breakers[2].Name, "PUMP");
         EXPECT_EQ(c.Panels[0].Subfeeds[1].Placement, 2);
         EXPECT_EQ(c.Cts[64].VoltageIndex, 5);
     }},
    {"schema5-large-panel.qvd.cfg", LargePanelSchemaFive, 5, QvdfConfig::kMinorFinding,
     [](const QvdfConfig& c) {
         EXPECT_TRUE(c.IsLargePanel());
         EXPECT_TRUE(c.Unit.CrossConfig);
         EXPECT_EQ(c.Unit.BaudRate, 19200u);
         EXPECT_EQ(c.Unit.Unused[34], 0xBEEF);
         EXPECT_EQ(c.Panels[0].Breakers[0].Position, 43);
         EXPECT_EQ(c.Panels[1].Panel.Mains.MainFeed.Poles, 2);
     }},
    {"schema4-overlaps.qvd.cfg", OverlapsSchemaFour, 4, QvdfConfig::kSeriousFinding,
     [](const QvdfConfig& c) { EXPECT_EQ(c.Panels[1].Breakers[0].Poles, 4); }},
    {"schema3.qvd.cfg", SchemaThree, 3, QvdfConfig::kMinorFinding,
     [](const QvdfConfig& c) {
         EXPECT_EQ(c.Unit.UnitName, "OLD SITE");
         EXPECT_EQ(c.Unit.UnitAddr, 2);
         EXPECT_EQ(c.Panels[0].Breakers[1].Name, "MOTOR");
         EXPECT_EQ(c.Panels[0].Subfeeds[0].Placement, 2);
         EXPECT_EQ(c.Panels[1].Panel.BreakerCnt, 1);
     }},
};

TEST(QvdfSeedFiles, LoadSayWhatTheyHoldAndSaveBackByteForByte)
{
    for (const SeedFile& seed : kSeeds) {
        SCOPED_TRACE(seed.name);
        const Bytes image = seed.build();
        MemFile in(image);
        QvdfConfig config;
        ConfigFileResult why = ConfigFileResult::WriteFailed;
        if (seed.schema == 3) {
            QvdfConfigV3 legacy;
            ASSERT_TRUE(legacy.Load(in.Fd(), &why)) << ConfigFileResultText(why);
            EXPECT_EQ(SaveBytes(legacy), image);
            config.SetDefaults();
            ASSERT_TRUE(ConvertConfigV3(legacy, config));
        } else {
            ASSERT_TRUE(config.Load(in.Fd(), &why)) << ConfigFileResultText(why);
            EXPECT_EQ(image[4], seed.schema);
            EXPECT_EQ(SaveBytes(config), image);
        }
        seed.check(config);
        std::string minor, serious;
        const int flags = config.Validate(false, &minor, &serious);
        EXPECT_EQ(flags & (QvdfConfig::kMinorFinding | QvdfConfig::kSeriousFinding), seed.findings) << minor << serious;
    }
}

TEST(QvdfSeedFiles, CheckedInSeedsAreTheseFiles)
{
    const std::string dir = std::string(PDU_FUZZ_CORPUS) + "/fuzz_qvdf_load/";
    const bool write = std::getenv("PDU_WRITE_FUZZ_SEEDS") != nullptr;
    for (const SeedFile& seed : kSeeds) {
        SCOPED_TRACE(seed.name);
        const Bytes image = seed.build();
        const std::string path = dir + seed.name;
        if (write) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
            ASSERT_TRUE(out.good()) << path;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << path << " is missing; run with PDU_WRITE_FUZZ_SEEDS=1 to write it";
        const Bytes checkedIn((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(checkedIn, image) << path << " is out of date; run with PDU_WRITE_FUZZ_SEEDS=1 to rewrite it";
    }
}

} // namespace
