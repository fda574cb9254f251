// "Select Standard CTs" through the seam: asked only when a ratio is off the
// standard set, and on Yes taken by the fields and the record at once.
#include "StandardCtsFlow.h"

#include "ConfigFields.h"
#include "ScriptFlowUi.h"
#include "StandardCts.h"
#include "TpzUnitConfig.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace tpz_config;

namespace {

// The exact text the flow must ask; a case expects it once or not at all.
const char kQuestion[] = "Do you want to select the standard CTs for this kVA and voltage combination?";

TEST(StandardCtsFlow, AsksOnlyForOtherRatiosAndTakesThemOnYes)
{
    struct Case {
        const char* what;
        bool standardAlready;
        std::deque<bool> answers;
        bool taken;
        std::vector<std::string> questions;
    };
    const Case cases[] = {
        {"standard already", true, {true}, false, {}},
        {"other ratios, No", false, {false}, false, {kQuestion}},
        {"other ratios, Yes", false, {true}, true, {kQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFields fields;
        fields.kva = 225;
        fields.volts = 208;
        fields.groundOverCurrent = 33;
        // 225 kVA at 208 V gives a standard phase primary of 2000, so setting one primary to 1500
        // puts the fields off the set.
        SelectStandardCts(fields);
        if (!c.standardAlready)
            fields.ctPrimary[0] = 1500;
        const ConfigFields before = fields;
        TpzUnitConfig config;
        // Ratios of 9 mark the record as untouched, so a declined offer can be told apart from a
        // taken one.
        for (auto& ct : config.Cts)
            ct.Primary = ct.Secondary = 9;
        ScriptFlowUi ui;
        // Each question consumes one scripted answer in order.
        ui.answers = c.answers;

        EXPECT_EQ(OfferStandardCts(fields, config, ui), c.taken);
        EXPECT_EQ(ui.questions, c.questions);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(fields.ctPrimary[0], c.taken ? 2000u : before.ctPrimary[0]);
        // The ground over-current of 33 stays, because selecting standard CTs changes only ratios.
        EXPECT_EQ(fields.groundOverCurrent, 33u) << "the alarm is no CT ratio";
        for (int i = 0; i < CtRules::kCtCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(unsigned(config.Cts[i].Primary), c.taken ? fields.ctPrimary[i] : 9u);
            // A taken offer writes the fields' primaries and a secondary of 1 into every CT of the
            // record.
            EXPECT_EQ(unsigned(config.Cts[i].Secondary), c.taken ? 1u : 9u);
        }
    }
}

} // namespace
