// A unit's COM number goes with it: once it stops, no COM number still
// names its pty, whose number the kernel gives to the next pty opened in
// any process (another test's unit, which a worker reopening the number
// would then take and lock).
#include "SimUnit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kComPort = 31;
const char* const kVariable = "PDU_COM31";

// Answers nothing: only the pty and the export matter here.
class QuietUnit : public SimUnit {
public:
    ~QuietUnit() override { Stop(); }

protected:
    bool Handle(uint8_t, const std::vector<uint8_t>&, std::vector<uint8_t>&) override { return false; }
};

std::optional<std::string> Value()
{
    const char* value = std::getenv(kVariable);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetValue(const std::optional<std::string>& value)
{
    if (value)
        ::setenv(kVariable, value->c_str(), 1);
    else
        ::unsetenv(kVariable);
}

TEST(SimUnitExport, StopGivesTheComNumberBackItsEarlierValue)
{
    const struct {
        const char* name;
        std::optional<std::string> before;
        int exports;
    } cases[] = {
        {"unset before", std::nullopt, 1},
        {"a missing port before", std::string("/nonexistent/tty"), 1},
        {"exported twice", std::string("/nonexistent/tty"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetValue(c.before);
        QuietUnit unit;
        ASSERT_TRUE(unit.Start());
        for (int i = 0; i < c.exports; ++i)
            unit.ExportAs(kComPort);
        EXPECT_EQ(Value(), unit.Path());
        unit.Stop();
        EXPECT_EQ(Value(), c.before);
    }
    ::unsetenv(kVariable);
}

TEST(SimUnitExport, ANumberAnotherUnitTookStaysWithItAndNeverFallsBackToAStoppedOne)
{
    ::unsetenv(kVariable);
    QuietUnit first, second;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    first.ExportAs(kComPort);
    second.ExportAs(kComPort);
    first.Stop();
    EXPECT_EQ(Value(), second.Path()) << "the number is the running unit's";
    second.Stop();
    EXPECT_EQ(Value(), std::nullopt) << "not the stopped unit's pty, whose number may be another's now";

    // The other way round the earlier unit still runs, and gets it back.
    QuietUnit third, fourth;
    ASSERT_TRUE(third.Start());
    ASSERT_TRUE(fourth.Start());
    third.ExportAs(kComPort);
    fourth.ExportAs(kComPort);
    fourth.Stop();
    EXPECT_EQ(Value(), third.Path());
    third.Stop();
    EXPECT_EQ(Value(), std::nullopt);
}

} // namespace
