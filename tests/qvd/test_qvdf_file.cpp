// The configuration file: layout, sizes, round trips, refusals and the
// replacement of an existing file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Buffer.h"
#include "CaseName.h"
#include "FileImage.h"
#include "MemFile.h"
#include "QvdfConfig.h"
#include "RecordBytes.h"

namespace {

// The first four bytes of a file are the count of bytes after them, low byte first.
uint32_t CountOf(const Bytes& file)
{
    return uint32_t(file[0]) | uint32_t(file[1]) << 8 | uint32_t(file[2]) << 16 | uint32_t(file[3]) << 24;
}

// Writes the count low byte first into the first four bytes, as CountOf reads it.
void SetCount(Bytes& file, uint32_t count)
{
    for (int i = 0; i < 4; ++i)
        file[i] = uint8_t(count >> (8 * i));
}

// A configuration with a value in every record, records past the counts
// included.
QvdfConfig Filled(uint16_t panelSizeA)
{
    // Defaults first, then every breaker and subfeed record gets a name, including records past
    // BreakerCnt 3 and SubfeedCnt 2, so the round trips show those records are carried too.
    QvdfConfig config;
    config.SetDefaults();
    config.Unit.UnitName = "FILLED";
    config.Unit.Unused[7] = 77;
    for (int p = 0; p < 2; ++p) {
        PanelBlock& block = config.Panels[p];
        block.Panel.PanelSize = p == 0 ? panelSizeA : 42;
        block.Panel.BreakerCnt = 3;
        block.Panel.SubfeedCnt = 2;
        block.Panel.Mains.MainFeed.Reserved = 0x1234;
        for (int i = 0; i < kMaxBreakers; ++i) {
            block.Breakers[i].Name = "BR" + std::to_string(p) + "-" + std::to_string(i);
            block.Breakers[i].Rating = uint16_t(i);
        }
        for (int i = 0; i < kMaxSubfeeds; ++i) {
            block.Subfeeds[i].Name = "SF" + std::to_string(i);
            block.Subfeeds[i].Reserved = uint16_t(0x100 + i);
        }
    }
    config.Cts[117].Amps = 12.5f;
    return config;
}

TEST(QvdfFile, EmptyStringSizes)
{
    struct Case {
        uint16_t sizeA;
        uint16_t sizeB;
        uint16_t schema;
        size_t bytes;
    };
    // Only panel A's size picks the schema: above 42 (even 43) gives schema 5 and 6685 bytes,
    // otherwise schema 4 and 4837 bytes. The difference, 1848, is 2 panels × 42 more breaker
    // records × 22 bytes; panel B's size changes nothing.
    const Case cases[] = {{84, 42, 5, 6685}, {84, 84, 5, 6685}, {42, 42, 4, 4837},
                          {42, 84, 4, 4837}, {43, 42, 5, 6685}, {0, 0, 4, 4837}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sizeA << "/" << c.sizeB);
        QvdfConfig config;
        config.Panels[0].Panel.PanelSize = c.sizeA;
        config.Panels[1].Panel.PanelSize = c.sizeB;
        EXPECT_EQ(config.IsLargePanel(), c.schema == 5);
        const Bytes file = SaveBytes(config);
        ASSERT_EQ(file.size(), c.bytes);
        // The count excludes its own four bytes.
        EXPECT_EQ(CountOf(file), c.bytes - 4);
        // The schema word follows the count as a little-endian 16-bit word.
        EXPECT_EQ(file[4] | file[5] << 8, c.schema);
    }
}

TEST(QvdfFile, RoundTripIsByteExact)
{
    for (uint16_t size : {uint16_t(42), uint16_t(84)}) {
        SCOPED_TRACE(size);
        const QvdfConfig original = Filled(size);
        const Bytes file = SaveBytes(original);
        MemFile in(file);
        QvdfConfig loaded;
        ConfigFileResult why = ConfigFileResult::BadSchema;
        ASSERT_TRUE(loaded.Load(in.Fd(), &why));
        EXPECT_EQ(why, ConfigFileResult::Ok);
        // Saving what was loaded must reproduce the file byte for byte, reserved words and unused
        // records included.
        EXPECT_EQ(SaveBytes(loaded), file);
        EXPECT_EQ(loaded.Panels[1].Subfeeds[15].Reserved, 0x10F) << "reserved word kept";
        EXPECT_EQ(loaded.Panels[0].Breakers[41].Name, "BR0-41") << "records past the counts travel";
    }
}

// The factory defaults with a few fields set, as a schema-4 file of 42
// breaker records per panel.
QvdfConfig FewFieldsSet()
{
    QvdfConfig config;
    config.SetDefaults();
    config.Unit.UnitName = "SITE 9";
    config.Unit.Unused[3] = 0x4321;
    PanelBlock& a = config.Panels[0];
    a.Panel.BreakerCnt = 1;
    BreakerConfig& breaker = a.Breakers[0];
    breaker.Name = "BKR";
    breaker.Rating = 20;
    breaker.Position = 3;
    breaker.Poles = 1;
    breaker.Ct = {5, 127, 127};
    breaker.OverCurrentAlarm = 80;
    breaker.OverCurrentWarning = 70;
    breaker.UnderCurrentAlarm = 10;
    breaker.Hysteresis = 4;
    PanelBlock& b = config.Panels[1];
    b.Panel.SubfeedCnt = 1;
    SubfeedConfig& subfeed = b.Subfeeds[0];
    subfeed.Name = "SUB";
    subfeed.Rating = 100;
    subfeed.Placement = 2;
    subfeed.Position = 4;
    subfeed.Poles = 3;
    subfeed.OverCurrentAlarm = 81;
    subfeed.OverCurrentWarning = 71;
    subfeed.NeutralOverCurrent = 96;
    subfeed.GroundOverCurrent = 6;
    subfeed.Hysteresis = 7;
    subfeed.Ct = {64, 65, 66, 67, 68, 127};
    config.Cts[7].Amps = 0.5f;
    return config;
}

// The expected schema-4 file written field by field with FileImage, for comparison with what Save
// produces.
Bytes FewFieldsSetImage()
{
    FileImage f;
    f.U16(4);
    // Unit: name, address, cross configuration, baud rate, parity, 35 words.
    f.Str("SITE 9").U16(0).U8(0).U32(9600).U16(0);
    for (int i = 0; i < 35; ++i)
        f.U16(i == 3 ? 0x4321 : 0);
    for (unsigned p = 0; p < 2; ++p) {
        // Main-feed CT numbers start at 59 times the panel index: 0 to 4 for panel A and 59 to 63
        // for panel B.
        const unsigned c = 59 * p;
        f.Str(p == 0 ? "PANEL A" : "PANEL B").Str("").Str("").U8(1);
        // Layout, PanelSize, RatedBy, KvaRating, MainBoardType, the two
        // connector types, the two large-panel words, Reserved4, Reserved5,
        // BreakerCnt, SubfeedCnt.
        f.Words({1, 42, 0, 0, p, 0, 0, 0, 0, 0, 0, p == 0 ? 1u : 0u, p == 1 ? 1u : 0u});
        f.Words({208, 6, 13, 60, 5, 5, 5});
        // Main feed: Rating, Position, Poles, Placement, the four setpoints,
        // Hysteresis, six CTs, the closing word.
        f.Str("MAIN PANEL FEED").Words({225, 1, 3, 0, 80, 70, 95, 5, 5, c, c + 1, c + 2, c + 3, c + 4, 127, 0});
        for (int i = 0; i < 42; ++i) {
            if (p == 0 && i == 0)
                f.Str("BKR").Words({20, 3, 1, 5, 127, 127, 80, 70, 10, 4});
            else
                f.Str("").Words({0, 0, 0, 127, 127, 127, 0, 0, 0, 0});
        }
        for (int i = 0; i < 16; ++i) {
            if (p == 1 && i == 0)
                f.Str("SUB").Words({100, 4, 3, 2, 81, 71, 96, 6, 7, 64, 65, 66, 67, 68, 127, 0});
            else
                f.Str("").Words({0, 0, 0, 0, 0, 0, 0, 0, 0, 127, 127, 127, 127, 127, 127, 0});
        }
    }
    // CTs: Primary, Secondary, VoltageIndex, SignalPath, Flag, Amps.
    for (unsigned n = 0; n < 118; ++n) {
        // The 118 CTs are two runs of 59, one per panel; k is the position within a run and b, 3
        // per panel, is added to the voltage index of the first three. For example, CT 60 has k =
        // 1 and b = 3, so its voltage index is 4.
        const unsigned k = n % 59, b = 3 * (n / 59);
        if (k <= 2)
            f.Words({200, 1, b + k, 0, 0}).F32(float(0.01 * 225));
        else if (k == 3)
            f.Words({500, 1, 7, 1, 0}).F32(float(0.0175 * 225));
        else if (k == 4)
            f.Words({100, 1, 7, 2, 0}).F32(0.25f);
        else if (k <= 46)
            f.Words({1000, 1, 7, 10, 1}).F32(n == 7 ? 0.5f : 0.1f);
        else if (k <= 55)
            f.Words({100, 1, 7, 3, 0}).F32(1.0f);
        else
            f.Words({7500, 1, 7, 11, 1}).F32(0.1f);
    }
    return f.File();
}

TEST(QvdfFile, DefaultsWithAFewFieldsMatchTheFileLaidOutByHand)
{
    const Bytes image = FewFieldsSetImage();
    // The extra bytes over the 4837 of an all-empty file are the set strings' characters: "SITE 9"
    // (6), "BKR" (3), "SUB" (3), two panel names (7 each) and two main feed names (15 each).
    ASSERT_EQ(image.size(), 4837u + 6 + 3 + 3 + 2 * 7 + 2 * 15);
    EXPECT_EQ(SaveBytes(FewFieldsSet()), image);

    MemFile in(image);
    QvdfConfig loaded;
    ConfigFileResult why = ConfigFileResult::WriteFailed;
    ASSERT_TRUE(loaded.Load(in.Fd(), &why)) << ConfigFileResultText(why);
    EXPECT_EQ(loaded.Unit.UnitName, "SITE 9");
    EXPECT_EQ(loaded.Unit.BaudRate, 9600u);
    EXPECT_EQ(loaded.Unit.Unused[3], 0x4321);
    EXPECT_EQ(loaded.Panels[1].Panel.MainBoardType, 1);
    EXPECT_EQ(loaded.Panels[1].Panel.Mains.UnderVoltageSetpoint, 13);
    // Panel B's main feed CTs are 59 + 0 to 59 + 4, so the fifth is 63.
    EXPECT_EQ(loaded.Panels[1].Panel.Mains.MainFeed.Ct[4], 63);
    const BreakerConfig& breaker = loaded.Panels[0].Breakers[0];
    EXPECT_EQ(breaker.Position, 3);
    EXPECT_EQ(breaker.Poles, 1);
    EXPECT_EQ(breaker.UnderCurrentAlarm, 10);
    EXPECT_EQ(breaker.Hysteresis, 4);
    const SubfeedConfig& subfeed = loaded.Panels[1].Subfeeds[0];
    EXPECT_EQ(subfeed.Placement, 2);
    EXPECT_EQ(subfeed.Position, 4);
    EXPECT_EQ(subfeed.NeutralOverCurrent, 96);
    EXPECT_EQ(subfeed.GroundOverCurrent, 6);
    EXPECT_EQ(loaded.Cts[7].Amps, 0.5f);
    // CT 63 has k = 4, whose signal path is 2.
    EXPECT_EQ(loaded.Cts[63].SignalPath, 2);
    EXPECT_EQ(loaded.Cts[60].VoltageIndex, 4);
    EXPECT_EQ(SaveBytes(loaded), image) << "saved again byte for byte";
}

TEST(QvdfFile, SchemaFourLoadKeepsTheUpperBreakersOfTheLoadingObject)
{
    // A schema-4 file carries 42 breaker records per panel; records from 42 up are not in it, so
    // Load leaves the loading object's own values there.
    const Bytes file = SaveBytes(Filled(42));
    QvdfConfig loaded;
    loaded.Panels[0].Breakers[42].Name = "KEEP";
    loaded.Panels[1].Breakers[83].Name = "KEEP TOO";
    loaded.Unit.Protocol = 6;
    MemFile in(file);
    ASSERT_TRUE(loaded.Load(in.Fd()));
    EXPECT_EQ(loaded.Panels[0].Breakers[41].Name, "BR0-41");
    EXPECT_EQ(loaded.Panels[0].Breakers[42].Name, "KEEP");
    EXPECT_EQ(loaded.Panels[1].Breakers[83].Name, "KEEP TOO");
    // The file has no protocol field, so the loading object's value stays.
    EXPECT_EQ(loaded.Unit.Protocol, 6) << "the file carries no protocol";
}

TEST(QvdfFile, TrailingBlanksOfStringsAreDropped)
{
    QvdfConfig config = Filled(42);
    config.Panels[0].Panel.PanelName = "NAME   ";
    MemFile in(SaveBytes(config));
    QvdfConfig loaded;
    ASSERT_TRUE(loaded.Load(in.Fd()));
    EXPECT_EQ(loaded.Panels[0].Panel.PanelName, "NAME");
}

// Offsets in a schema-4 file of empty strings, from the start of the file.
constexpr size_t kSchemaWord = 4;
// Panel A starts after the count (4), the schema word (2) and the 81-byte unit record of an empty
// name.
constexpr size_t kPanelA = 4 + 2 + 81;
// Within a panel: three empty strings of 2 bytes each, one byte, then 11 words come before
// BreakerCnt.
constexpr size_t kBreakerCntInPanel = 2 + 2 + 2 + 1 + 11 * 2;
constexpr size_t kSubfeedCntInPanel = kBreakerCntInPanel + 2;
constexpr size_t kPanelSizeInPanel = 2 + 2 + 2 + 1 + 2;
// One schema-4 panel block: the 81-byte panel record, 42 breaker records of 22 bytes and 16
// subfeed records of 34 bytes.
constexpr size_t kPanelBlock4 = 81 + 42 * 22 + 16 * 34;

struct Refusal {
    const char* name;
    void (*damage)(Bytes& file);
    ConfigFileResult result;
};

void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

// Writes a 16-bit word low byte first at `at`.
void PutWord(Bytes& file, size_t at, unsigned value)
{
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
}

// Each case damages the 4837-byte empty-config file in one way and names the result Load must
// report.
const Refusal kRefusals[] = {
    {"EmptyFile", [](Bytes& f) { f.clear(); }, ConfigFileResult::ShortFile},
    {"CutInsideTheCount", [](Bytes& f) { f.resize(3); }, ConfigFileResult::ShortFile},
    {"CutInsideThePayload", [](Bytes& f) { f.resize(f.size() - 1); }, ConfigFileResult::ShortFile},
    {"CountOf64000", [](Bytes& f) { SetCount(f, 64000); }, ConfigFileResult::TooLarge},
    {"CountPast4GB", [](Bytes& f) { SetCount(f, 0xFFFFFFFF); }, ConfigFileResult::TooLarge},
    {"PayloadByteAfterTheLastCt",
     [](Bytes& f) {
         f.push_back(0);
         SetCount(f, uint32_t(f.size() - 4));
     },
     ConfigFileResult::TrailingPayload},
    {"PayloadEndsInsideACtRecord",
     [](Bytes& f) {
         f.resize(f.size() - 1);
         SetCount(f, uint32_t(f.size() - 4));
     },
     ConfigFileResult::ShortPayload},
    {"PayloadOfTheSchemaWordOnly",
     [](Bytes& f) {
         f.resize(6);
         SetCount(f, 2);
     },
     ConfigFileResult::ShortPayload},
    {"EmptyPayload",
     [](Bytes& f) {
         f.resize(4);
         SetCount(f, 0);
     },
     ConfigFileResult::ShortPayload},
    {"Schema3", [](Bytes& f) { PutWord(f, kSchemaWord, 3); }, ConfigFileResult::BadSchema},
    {"Schema6", [](Bytes& f) { PutWord(f, kSchemaWord, 6); }, ConfigFileResult::BadSchema},
    {"PanelALargeInASchema4File", [](Bytes& f) { PutWord(f, kPanelA + kPanelSizeInPanel, 84); },
     ConfigFileResult::ShortPayload},
    {"PanelAWith43BreakersIn42Records", [](Bytes& f) { PutWord(f, kPanelA + kBreakerCntInPanel, 43); },
     ConfigFileResult::BadCounts},
    {"PanelBWith43BreakersIn42Records", [](Bytes& f) { PutWord(f, kPanelA + kPanelBlock4 + kBreakerCntInPanel, 43); },
     ConfigFileResult::BadCounts},
    {"PanelBWith17Subfeeds", [](Bytes& f) { PutWord(f, kPanelA + kPanelBlock4 + kSubfeedCntInPanel, 17); },
     ConfigFileResult::BadCounts},
    {"PanelAWith65535Breakers", [](Bytes& f) { PutWord(f, kPanelA + kBreakerCntInPanel, 65535); },
     ConfigFileResult::BadCounts},
};

class QvdfFileRefusal : public ::testing::TestWithParam<Refusal> {};

// A refused load leaves the target exactly as it was; the two fields set beforehand prove nothing
// was partly loaded.
TEST_P(QvdfFileRefusal, IsRefusedWithItsReasonAndChangesNothing)
{
    QvdfConfig empty;
    Bytes file = SaveBytes(empty);
    ASSERT_EQ(file.size(), 4837u);
    GetParam().damage(file);

    QvdfConfig target;
    target.Unit.UnitName = "UNCHANGED";
    target.Panels[1].Breakers[0].Name = "STILL HERE";
    MemFile in(file);
    ConfigFileResult why = ConfigFileResult::Ok;
    EXPECT_FALSE(target.Load(in.Fd(), &why));
    EXPECT_EQ(why, GetParam().result) << ConfigFileResultText(why);
    EXPECT_EQ(target.Unit.UnitName, "UNCHANGED");
    EXPECT_EQ(target.Panels[1].Breakers[0].Name, "STILL HERE");
    // Every refusal has text of its own, different from the text for Ok.
    EXPECT_STRNE(ConfigFileResultText(why), ConfigFileResultText(ConfigFileResult::Ok));
}

INSTANTIATE_TEST_SUITE_P(All, QvdfFileRefusal, ::testing::ValuesIn(kRefusals), CaseName());

// Files that stored tools may have written: the schema word is checked only
// for 4 or 5, and nothing after the counted bytes is read.
TEST(QvdfFile, LoadsFilesWhoseExtrasDoNotReachTheRecords)
{
    struct Case {
        const char* name;
        uint16_t sizeA;
        void (*alter)(Bytes& file);
    };
    // The record count follows panel A's size, not the schema word, so a word of 5 with 42 records
    // and a word of 4 with 84 records both load; bytes after the counted payload are not read.
    const Case cases[] = {
        {"schema word 5 with 42 records", 42, [](Bytes& f) { PutWord(f, kSchemaWord, 5); }},
        {"schema word 4 with 84 records", 84, [](Bytes& f) { PutWord(f, kSchemaWord, 4); }},
        {"bytes after the counted payload", 42,
         [](Bytes& f) {
             f.insert(f.end(), {0xDE, 0xAD, 0x00});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QvdfConfig saved = Filled(c.sizeA);
        Bytes file = SaveBytes(saved);
        c.alter(file);
        MemFile in(file);
        QvdfConfig loaded;
        ConfigFileResult why = ConfigFileResult::WriteFailed;
        ASSERT_TRUE(loaded.Load(in.Fd(), &why)) << ConfigFileResultText(why);
        EXPECT_EQ(why, ConfigFileResult::Ok);
        EXPECT_EQ(loaded.Unit.UnitName, "FILLED");
        EXPECT_EQ(loaded.Unit.Unused[7], 77);
        EXPECT_EQ(loaded.Panels[0].Panel.PanelSize, c.sizeA);
        EXPECT_EQ(loaded.Panels[1].Panel.BreakerCnt, 3);
        EXPECT_EQ(loaded.Panels[1].Panel.Mains.MainFeed.Reserved, 0x1234);
        // The last breaker record in the file: 83 in an 84-record file, 41 in a 42-record file.
        const int last = c.sizeA > 42 ? 83 : 41;
        EXPECT_EQ(loaded.Panels[1].Breakers[last].Name, "BR1-" + std::to_string(last));
        EXPECT_EQ(loaded.Panels[1].Breakers[last].Rating, last);
        EXPECT_EQ(loaded.Panels[1].Subfeeds[15].Reserved, 0x10F);
        EXPECT_EQ(loaded.Cts[117].Amps, 12.5f);
    }
}

TEST(QvdfFile, LargePanelFileWithFullCountsLoads)
{
    QvdfConfig config = Filled(84);
    config.Panels[0].Panel.BreakerCnt = 84;
    config.Panels[1].Panel.BreakerCnt = 84;
    config.Panels[1].Panel.SubfeedCnt = 16;
    MemFile in(SaveBytes(config));
    QvdfConfig loaded;
    EXPECT_TRUE(loaded.Load(in.Fd()));
    EXPECT_EQ(loaded.Panels[1].Breakers[83].Name, "BR1-83");
}

TEST(QvdfFile, SaveRefusesToDropBreakersInUse)
{
    struct Case {
        uint16_t sizeA;
        uint16_t breakersA;
        uint16_t breakersB;
        uint16_t subfeedsB;
        ConfigFileResult result;
    };
    // With panel A's size at 42 the file has 42 breaker records per panel, so a count above 42 in
    // either panel would lose breakers; with size 84 the limit is 84; a subfeed count of 17 is
    // BadCounts.
    const Case cases[] = {
        {42, 42, 43, 0, ConfigFileResult::BreakersLost}, {42, 50, 0, 0, ConfigFileResult::BreakersLost},
        {84, 0, 85, 0, ConfigFileResult::BreakersLost},  {84, 0, 0, 17, ConfigFileResult::BadCounts},
        {42, 42, 42, 16, ConfigFileResult::Ok},          {84, 84, 84, 16, ConfigFileResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sizeA << " " << c.breakersA << " " << c.breakersB);
        QvdfConfig config;
        config.Panels[0].Panel.PanelSize = c.sizeA;
        config.Panels[0].Panel.BreakerCnt = c.breakersA;
        config.Panels[1].Panel.PanelSize = 84;
        config.Panels[1].Panel.BreakerCnt = c.breakersB;
        config.Panels[1].Panel.SubfeedCnt = c.subfeedsB;
        MemFile out;
        ConfigFileResult why = ConfigFileResult::WriteFailed;
        EXPECT_EQ(config.Save(out.Fd(), &why), c.result == ConfigFileResult::Ok);
        EXPECT_EQ(why, c.result);
        if (c.result != ConfigFileResult::Ok) {
            // A refused save writes nothing at all.
            EXPECT_TRUE(out.Bytes().empty()) << "nothing written";
        }
    }
}

TEST(QvdfFile, SaveRefusesAPayloadOf64000BytesOrMore)
{
    QvdfConfig config;
    // 42 names of 1500 characters add 63000 bytes, which with the rest of the file crosses 64000.
    for (int i = 0; i < 42; ++i)
        config.Panels[0].Breakers[i].Name = std::string(1500, 'x');
    MemFile out;
    ConfigFileResult why = ConfigFileResult::Ok;
    EXPECT_FALSE(config.Save(out.Fd(), &why));
    EXPECT_EQ(why, ConfigFileResult::Overflow);
    EXPECT_TRUE(out.Bytes().empty());
}

TEST(QvdfFile, SaveToAnUnwritableDescriptorFails)
{
    QvdfConfig config;
    // A descriptor opened read-only cannot be written, so Save fails with WriteFailed.
    const int fd = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    ConfigFileResult why = ConfigFileResult::Ok;
    EXPECT_FALSE(config.Save(fd, &why));
    EXPECT_EQ(why, ConfigFileResult::WriteFailed);
    ::close(fd);
}

class QvdfFileByPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so `pattern` then holds the new directory's name.
        char pattern[] = "/tmp/qvdf-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/unit.qvd.cfg";
    }
    void TearDown() override
    {
        ::chmod(path.c_str(), 0600);
        // Removes every entry left in the directory, temporary files included, so rmdir can
        // succeed.
        for (const std::string& name : Entries())
            ::unlink((dir + "/" + name).c_str());
        ::rmdir(dir.c_str());
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        // Lists entries with ls -A so that names starting with a dot, such as temporary files, are
        // counted too.
        if (FILE* p = ::popen(("ls -A " + dir).c_str(), "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, p)) {
                std::string name(line);
                // Removes the newline fgets keeps.
                name.erase(name.find_last_not_of('\n') + 1);
                names.push_back(name);
            }
            ::pclose(p);
        }
        return names;
    }
    // The file's bytes, or an empty vector when it cannot be opened.
    Bytes FileBytes() const
    {
        const int fd = ::open(path.c_str(), O_RDONLY);
        Bytes bytes;
        if (fd < 0)
            return bytes;
        uint8_t chunk[4096];
        ssize_t n;
        while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        ::close(fd);
        return bytes;
    }
    std::string dir;
    std::string path;
};

TEST_F(QvdfFileByPath, SaveAndLoadByPath)
{
    const QvdfConfig original = Filled(84);
    EXPECT_EQ(original.SaveFile(path).Result, ConfigFileResult::Ok);
    EXPECT_EQ(FileBytes(), SaveBytes(original));
    // Exactly one entry afterwards, the target file.
    EXPECT_EQ(Entries(), std::vector<std::string>{"unit.qvd.cfg"}) << "no temporary file is left";
    QvdfConfig loaded;
    EXPECT_EQ(loaded.LoadFile(path).Result, ConfigFileResult::Ok);
    EXPECT_EQ(SaveBytes(loaded), FileBytes());
}

TEST_F(QvdfFileByPath, FailedSaveLeavesThePreviousFile)
{
    const QvdfConfig previous = Filled(42);
    ASSERT_EQ(previous.SaveFile(path).Result, ConfigFileResult::Ok);
    const Bytes before = FileBytes();

    QvdfConfig broken = Filled(42);
    // 60 breakers in a 42-record file would be lost, so the save is refused and the earlier file
    // stays byte for byte.
    broken.Panels[1].Panel.BreakerCnt = 60;
    EXPECT_EQ(broken.SaveFile(path).Result, ConfigFileResult::BreakersLost);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{"unit.qvd.cfg"});
}

TEST_F(QvdfFileByPath, SaveReplacesAnExistingFileAndKeepsItsMode)
{
    ASSERT_EQ(Filled(42).SaveFile(path).Result, ConfigFileResult::Ok);
    // The mode set here must survive the next save.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const QvdfConfig next = Filled(84);
    EXPECT_EQ(next.SaveFile(path).Result, ConfigFileResult::Ok);
    EXPECT_EQ(FileBytes(), SaveBytes(next));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(QvdfFileByPath, ReadOnlyFileIsNotReplaced)
{
    // Root passes permission checks, so the read-only file would be replaced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    ASSERT_EQ(Filled(42).SaveFile(path).Result, ConfigFileResult::Ok);
    const Bytes before = FileBytes();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const ConfigFileOutcome refused = Filled(84).SaveFile(path);
    EXPECT_EQ(refused.Result, ConfigFileResult::OpenFailed);
    // The refusal carries the system's errno as well as the result.
    EXPECT_EQ(refused.Error, EACCES);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(QvdfFileByPath, MissingFilesAndFoldersAreOpenFailuresWithTheSystemsReason)
{
    QvdfConfig config;
    const struct {
        const char* what;
        ConfigFileOutcome outcome;
        int error;
    } cases[] = {
        {"load, no such file", config.LoadFile(dir + "/none.qvd.cfg"), ENOENT},
        {"load, a folder", config.LoadFile(dir), EISDIR},
        {"save, no such folder", config.SaveFile(dir + "/no/such/dir.qvd.cfg"), ENOENT},
        {"save, a folder is not replaced", config.SaveFile(dir), EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.outcome.Result, ConfigFileResult::OpenFailed);
        EXPECT_EQ(c.outcome.Error, c.error);
        // With an errno set, Reason() is the system text for it.
        EXPECT_EQ(c.outcome.Reason(), std::strerror(c.error));
    }
    const ConfigFileOutcome refused{ConfigFileResult::BadSchema, 0};
    // With errno 0, Reason() falls back to the result's own text.
    EXPECT_EQ(refused.Reason(), ConfigFileResultText(ConfigFileResult::BadSchema)) << "no errno, the result's text";
}

TEST(QvdfFile, LoadFromBufferReadsThePayloadAlone)
{
    QvdfConfig config = Filled(84);
    Buffer payload(kConfigFileCapacity);
    // The buffer holds the payload alone: the file without its four-byte count.
    ASSERT_TRUE(config.SaveToBuffer(payload));
    const Bytes file = SaveBytes(config);
    EXPECT_EQ(Bytes(payload.ReadAt(0), payload.ReadAt(0) + payload.Readable()), Bytes(file.begin() + 4, file.end()));
    QvdfConfig loaded;
    EXPECT_TRUE(loaded.LoadFromBuffer(payload));
    EXPECT_EQ(loaded.Panels[1].Breakers[83].Name, "BR1-83");
}

} // namespace
