#include "ReadmeChecks.h"
#include "ReadmeText.h"

#include "ComPortSettings.h"
#include "ComPortTable.h"
#include "EditPasswordSetting.h"
#include "EpoGuard.h"
#include "ServiceUserSetting.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

// The project's README against the code: what it states that the code
// holds (the COM numbers' devices, the settings the programs read and
// their defaults, the programs' paths, the source paths and the links to
// its headings) must be what the code holds. PDU_README, PDU_SOURCE_DIR,
// PDU_BINARY_DIR and PDU_PROGRAM_LIST (every program of the build, one a
// line) come from the build.

namespace {

// Passes when there is no problem; else fails with one line for each.
::testing::AssertionResult NoProblem(const ReadmeChecks::Problems& problems)
{
    if (problems.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const auto& problem : problems)
        failure << problem << "\n";
    return failure;
}

class Readme : public ::testing::Test {
protected:
    static void SetUpTestSuite() { text_ = new ReadmeText(ReadmeText::FromFile(PDU_README)); }
    static void TearDownTestSuite()
    {
        delete text_;
        text_ = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(text_->Lines().empty()) << "cannot read " << PDU_README; }

    const ReadmeText& Text() const { return *text_; }

    // The heading of the section that holds the COM table.
    const ReadmeText::Heading* ComTableHeading() const
    {
        for (size_t i = 0; i < Text().Lines().size(); ++i)
            if (Text().Lines()[i].rfind("| COM", 0) == 0)
                return Text().HeadingOf(i);
        return nullptr;
    }

private:
    static ReadmeText* text_;
};

ReadmeText* Readme::text_ = nullptr;

TEST_F(Readme, GivesEachComNumberTheDeviceOfThePortTable)
{
    EXPECT_TRUE(NoProblem(ReadmeChecks::ComDevices(Text(), ComPortTable::DefaultPath)));
}

TEST_F(Readme, ComTableCoversThePortTable)
{
    EXPECT_TRUE(NoProblem(ReadmeChecks::ComTableCovers(Text(), ComPortTable::kFirst, ComPortTable::kLast)));
}

TEST_F(Readme, SettingsTableHoldsTheSettingsTheProgramsReadWithTheirDefaults)
{
    const ReadmeText::Heading* table = ComTableHeading();
    ASSERT_NE(table, nullptr) << "the README has no COM table";
    char epoGuard[8];
    std::snprintf(epoGuard, sizeof epoGuard, "0x%04X", unsigned(tpz_monitor::kDefaultEpoGuard));
    const std::vector<ReadmeChecks::Setting> read{
        {tpz_config::kEditPasswordSetting, tpz_config::kDefaultEditPassword},
        {tpz_monitor::kEpoGuardSetting, epoGuard},
        {qvd_monitor::kServiceUserSetting, qvd_monitor::kDefaultServiceUser ? "on" : "off"},
        // Without a setting a COM number has the port table's device.
        {std::string(ComPortSettings::kKeyPrefix) + "<n>",
         "the fixed table of [" + table->text + "](#" + table->anchor + ")"},
    };
    EXPECT_TRUE(NoProblem(ReadmeChecks::Settings(Text(), read)));
}

TEST_F(Readme, GivesTheBuildsProgramPaths)
{
    std::set<std::string> programs;
    std::ifstream list(PDU_PROGRAM_LIST);
    const std::string binaryDir = std::string(PDU_BINARY_DIR) + "/";
    for (std::string path; std::getline(list, path);)
        if (path.rfind(binaryDir, 0) == 0)
            programs.insert("build/" + path.substr(binaryDir.size()));
    ASSERT_FALSE(programs.empty()) << "no programs listed in " << PDU_PROGRAM_LIST;
    EXPECT_TRUE(NoProblem(ReadmeChecks::ProgramPaths(Text(), programs)));
}

TEST_F(Readme, GivesPathsOfTheSourceTree) { EXPECT_TRUE(NoProblem(ReadmeChecks::SourcePaths(Text(), PDU_SOURCE_DIR))); }

TEST_F(Readme, LinksNameItsHeadings) { EXPECT_TRUE(NoProblem(ReadmeChecks::Links(Text()))); }

} // namespace
