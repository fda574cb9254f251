// The unit type of a large panel told through the seam on adoption.
#include "UnitTypeFlow.h"

#include "QvdfConfig.h"
#include "ScriptFlowUi.h"

#include <gtest/gtest.h>

using namespace qvdf_config;

namespace {

using Icon = FlowUi::Icon;

// Each case sets panel B's layout and both panels' connector types, then checks the returned type,
// the type written into panel A, and the one message with its icon.
TEST(UnitTypeFlow, TellsWhatWasFoundWithItsIconAndGivesTheType)
{
    struct Case {
        const char* what;
        uint16_t layoutB, aC1, aC2, bC1, bC2;
        int type;
        const char* message;
        Icon icon;
    };
    // The last case keeps the first case's connectors but sets panel B's layout to 0, so the
    // layout alone turns a detected ZY into type 0 with an error.
    const Case cases[] = {
        {"ZY", 1, 0, 9, 1, 10, 1,
         "The software has detected a ZY configuration. This can be changed using the Unit Type setting at the top of "
         "the window.",
         Icon::None},
        {"other PDU", 1, 9, 1, 0, 10, 2,
         "The software has detected a Non-ZY PDU unit. This can be changed using the Unit Type setting at the top of "
         "the window.",
         Icon::Information},
        {"connectors fit neither", 1, 0, 0, 0, 0, 0,
         "The software could not detect your unit type based on this breaker configuration. Please verify the Unit "
         "Type setting at the top of the window.",
         Icon::Error},
        {"panel B of another layout", 0, 0, 9, 1, 10, 0,
         "The software could not detect your unit type based on this breaker configuration. Please verify the Unit "
         "Type setting at the top of the window.",
         Icon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvdfConfig config;
        config.SetDefaults();
        // Starts at 7, which no case expects, so the check below shows AnnounceUnitType overwrites
        // the field.
        config.Panels[0].Panel.LargePanelType = 7;
        config.Panels[1].Panel.Layout = c.layoutB;
        config.Panels[0].Panel.Connector1Type = c.aC1;
        config.Panels[0].Panel.Connector2Type = c.aC2;
        config.Panels[1].Panel.Connector1Type = c.bC1;
        config.Panels[1].Panel.Connector2Type = c.bC2;
        ScriptFlowUi ui;
        EXPECT_EQ(AnnounceUnitType(config, ui), c.type);
        EXPECT_EQ(config.Panels[0].Panel.LargePanelType, c.type) << "the type is the configuration's too";
        // ASSERT ends the whole test on a wrong count, so later cases never index a missing
        // message.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].first, c.message);
        EXPECT_EQ(ui.messages[0].second, c.icon);
        // Announcing only informs: no case asks the user anything.
        EXPECT_TRUE(ui.questions.empty());
    }
}

} // namespace
