// The read-only configuration views and the service-user setting.
#include "BreakerConfigDlg.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "MonitorApp.h"
#include "PanelConfigDlg.h"
#include "PromptScript.h"
#include "SimQvdfSample.h"
#include "SubfeedConfigDlg.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <wx/textctrl.h>

using namespace qvd_monitor;

namespace {

// The setting is on only for a value that parses entirely as a non-zero integer. Hex ("0x1"),
// trailing text ("1x"), words and the empty string are all off, while "-1" is on.
TEST(ServiceUserSetting, OnlyANonZeroWholeNumberTurnsItOn)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qvd_monitor_settings_" + std::to_string(getpid()))).string();
    struct Case {
        const char* value; // null: no setting
        bool on;
    } cases[] = {{nullptr, false}, {"1", true},    {"2", true},   {"-1", true},  {"0", false},
                 {"", false},      {"yes", false}, {"1x", false}, {"0x1", false}};
    for (const Case& c : cases) {
        // Each case starts with no settings file, so nothing carries over from the case before.
        std::remove(path.c_str());
        SettingsStore settings(path);
        if (c.value) {
            ASSERT_TRUE(settings.Set(kServiceUserSetting, c.value));
        }
        // The streamed value names the failing case.
        EXPECT_EQ(MonitorApp::ServiceUser(settings), c.on) << (c.value ? c.value : "(none)");
    }
    std::remove(path.c_str());
}

// GuiFixture skips when there is no display, so SetUp returns before building anything.
// PromptScript records every prompt, so each test can check that none was raised.
class ConfigViewsTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        if (IsSkipped())
            return;
        config = FullConfig();
        prompts = std::make_unique<PromptScript>(PROMPT_FAILURES);
    }
    void TearDown() override { prompts.reset(); }
    QvdfConfig config;
    std::unique_ptr<PromptScript> prompts;
};

TEST_F(ConfigViewsTest, BreakerViewShowsStoredValuesAndClosesWhateverTheyAre)
{
    // With layout 1 and size 42, position 22 shows as slot 2.
    PanelBlock& panel = config.Panels[1];
    panel.Panel.Layout = 1;
    panel.Panel.PanelSize = 42;
    BreakerConfig& b = panel.Breakers[4];
    // A single Latin-1 byte, which the view must show unchanged.
    b.Name = "Caf\xe9 line";
    b.Position = 22;
    b.Poles = 1;
    // CT numbers are stored zero-based and shown one higher, so 5 and 127 appear as 6 and 128.
    b.Ct = {5, 127, 127};
    // Values outside any edit range are still shown, and OK still closes the view without a
    // prompt.
    b.Rating = 5;     // below any edit range
    b.Hysteresis = 0; // likewise
    BreakerConfigDlg view(1, 4, config, nullptr);
    view.InitDialog();
    struct Field {
        int id;
        std::string text;
    } fields[] = {{BreakerConfigDlg::kPanelName, panel.Panel.PanelName},
                  {BreakerConfigDlg::kName, "Caf\xe9 line"},
                  {BreakerConfigDlg::kSlot, "2"},
                  {BreakerConfigDlg::kPoles, "1"},
                  {BreakerConfigDlg::kCt[0], "6"},
                  {BreakerConfigDlg::kCt[1], "128"},
                  {BreakerConfigDlg::kCt[2], "128"},
                  {BreakerConfigDlg::kRating, "5"},
                  {BreakerConfigDlg::kHysteresis, "0"}};
    // Each field shows the stored text and is read-only.
    for (const Field& f : fields) {
        EXPECT_EQ(DialogDriver::Text(view, f.id), f.text) << f.id;
        EXPECT_FALSE(view.ItemAs<wxTextCtrl>(f.id)->IsEditable()) << f.id;
    }
    // OK holds the focus, so Enter closes the view.
    EXPECT_TRUE(DialogDriver::HasFocus(view, kIdOk));
    EXPECT_TRUE(DialogDriver::Click(view, kIdOk));
    EXPECT_TRUE(view.Ended());
    EXPECT_TRUE(prompts->Messages().empty());
}

TEST_F(ConfigViewsTest, SubfeedAndPanelViewsShowCtNumbersOneHigher)
{
    SubfeedConfig& s = config.Panels[0].Subfeeds[1];
    // 117 shows as 118, not capped, and 127 shows as 128.
    s.Ct = {0, 1, 2, 127, 117, 127};
    SubfeedConfigDlg subfeed(0, 1, config, nullptr);
    subfeed.InitDialog();
    const char* expected[] = {"1", "2", "3", "128", "118", "128"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(DialogDriver::Text(subfeed, SubfeedConfigDlg::kCt[k]), expected[k]) << k;
    EXPECT_EQ(DialogDriver::Text(subfeed, SubfeedConfigDlg::kRating), std::to_string(s.Rating));
    EXPECT_TRUE(DialogDriver::Click(subfeed, kIdOk));

    SubfeedConfig& main = config.Panels[0].Panel.Mains.MainFeed;
    main.Ct = {3, 4, 5, 6, 127, 127};
    // Shown as stored, even though it is outside the edit range.
    config.Panels[0].Panel.Mains.OverVoltageSetpoint = 99; // beyond the edit range
    PanelConfigDlg panel(0, config, nullptr);
    panel.InitDialog();
    EXPECT_EQ(DialogDriver::Text(panel, PanelConfigDlg::kCt[0]), "4");
    EXPECT_EQ(DialogDriver::Text(panel, PanelConfigDlg::kCt[5]), "128");
    EXPECT_EQ(DialogDriver::Text(panel, PanelConfigDlg::kOverVoltage), "99");
    // The breaker count is shown as the plain stored number.
    EXPECT_EQ(DialogDriver::Text(panel, PanelConfigDlg::kBreakerCnt),
              std::to_string(config.Panels[0].Panel.BreakerCnt));
    EXPECT_TRUE(DialogDriver::Click(panel, kIdOk));
    EXPECT_TRUE(panel.Ended());
    EXPECT_TRUE(prompts->Messages().empty());
}

} // namespace
