#pragma once

#include "GuiTestEnvironment.h"
#include "LinkStatus.h"
#include "UnitRequest.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <wx/colour.h>

// What both monitors' windows show while the line to the unit behind a USB
// adapter is lost, and once a unit answers on it again: the title says so
// after the live one, every value the unit sent stays, in grey, and nothing
// of another unit is shown.
//
// Window is the monitor's window fixture; it holds what differs between the
// monitors: the adapter and ConnectThroughTheAdapter() (the window polling
// the unit behind it), Title(), Shows(state) (the window shows the line's
// state), ValueIds() and Foreground(id), LastValue() (a value the unit sent,
// as shown), ReadingsShownAgain(), EventsShown() (how many the window
// lists), OtherFamily() (a unit of the other family, with an event of its
// own) with kOtherFamily, and the marks of old values the window gives
// beyond these: ExpectMarkedOld(why) and ExpectNotMarkedOld().
template <class Window>
class LostLineWindowChecks : public Window {
protected:
    using State = monitor_common::LinkStatus::State;

    static wxColour Grey() { return wxColour(128, 128, 128); }

    // The title is live's, then said; every value is grey.
    void ExpectMarkedStale(const std::string& live, const std::string& said)
    {
        const std::string title = this->Title();
        ASSERT_EQ(title.rfind(live + " - ", 0), 0u) << title;
        EXPECT_TRUE(std::regex_match(title.substr(live.size() + 3), std::regex(said))) << title;
        for (int id : this->ValueIds())
            EXPECT_EQ(this->Foreground(id), Grey()) << id;
    }
    // The title is live, and no value is grey.
    void ExpectMarkedLive(const std::string& live)
    {
        EXPECT_EQ(this->Title(), live);
        for (int id : this->ValueIds())
            EXPECT_NE(this->Foreground(id), Grey()) << id;
    }

    void ExpectTheTitleAndGreyValuesSayItUntilTheUnitAnswersAgain()
    {
        ASSERT_NO_FATAL_FAILURE(this->ConnectThroughTheAdapter());
        const std::string live = this->Title();

        this->adapter.Unplug();
        ASSERT_TRUE(this->Shows(State::Lost));
        const std::string value = this->LastValue();
        // Time for a fault to change the stale values; nothing is waited for.
        GuiTest::RunFor(100);
        ASSERT_NO_FATAL_FAILURE(ExpectMarkedStale(live, R"(Unit not answering since \d\d:\d\d:\d\d \(line lost\))"));
        EXPECT_FALSE(value.empty());
        EXPECT_EQ(this->LastValue(), value) << "the last values stay, marked";
        this->ExpectMarkedOld("the line to the unit was lost then");

        ASSERT_TRUE(this->adapter.PlugIn());
        ASSERT_TRUE(this->Shows(State::Live));
        ExpectMarkedLive(live);
        this->ExpectNotMarkedOld();
        EXPECT_TRUE(this->ReadingsShownAgain());
    }

    // The adapter plugged back into the cable of a unit of the other family:
    // the window says so and keeps its values, marked, while nothing of that
    // unit is shown or asked beyond who it is.
    void ExpectAnotherUnitOnThePortSaidAndNothingOfItShown()
    {
        ASSERT_NO_FATAL_FAILURE(this->ConnectThroughTheAdapter());
        const std::string live = this->Title();
        this->adapter.Unplug();
        ASSERT_TRUE(this->Shows(State::Lost));
        const std::string value = this->LastValue();
        const size_t events = this->EventsShown();

        ASSERT_TRUE(this->adapter.PlugIn(this->OtherFamily()));
        ASSERT_TRUE(this->Shows(State::OtherUnit));
        const std::string family = std::string(R"(\()") + Window::kOtherFamily + R"(\))";
        ASSERT_NO_FATAL_FAILURE(
            ExpectMarkedStale(live, "Another unit on the port " + family + R"( since \d\d:\d\d:\d\d)"));
        EXPECT_EQ(this->LastValue(), value);
        EXPECT_EQ(this->EventsShown(), events) << "none of its events are shown";
        this->ExpectMarkedOld("another unit " + family + " is on the port");
        for (int command : this->OtherFamily().LoggedCommands())
            EXPECT_TRUE(command == UnitRequest::kGetSchemaVersion || command == UnitRequest::kGetFirmware) << command;
    }
};
