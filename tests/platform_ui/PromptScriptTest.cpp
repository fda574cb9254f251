#include "PromptScript.h"

#include "GuiTestEnvironment.h"
#include "TemplateDialog.h"

#include <wx/menu.h>

using Prompt::Answer;
using Prompt::Buttons;
using Prompt::Icon;

namespace {

// Collects what the script reports instead of failing this test.
struct Reports {
    std::vector<std::string> lines;
    PromptScript::FailureReporter Reporter()
    {
        return [this](const std::string& what) { lines.push_back(what); };
    }
};

TEST(PromptScript, AnswersAnnouncedMessagesInOrder)
{
    Reports reports;
    {
        PromptScript script(reports.Reporter());
        script.ExpectMessage("Are you sure?", Answer::Yes, Icon::None, Buttons::YesNo)
            .ExpectMessagePrefix("Saved at ", Answer::Ok);
        EXPECT_EQ(Prompt::Message("Are you sure?", Buttons::YesNo), Answer::Yes);
        EXPECT_EQ(Prompt::Message("Saved at 12:00"), Answer::Ok);
        Prompt::Pause(2500);
        EXPECT_EQ(script.Pauses(), std::vector<int>{2500});
        EXPECT_EQ(script.Messages().size(), 2u);
    }
    EXPECT_TRUE(reports.lines.empty());
    // Without a script the desktop answers again.
    EXPECT_EQ(dynamic_cast<PromptScript*>(Prompt::CurrentHandler()), nullptr);
}

TEST(PromptScript, UnexpectedOrMismatchedPromptsFailAndGetTheNegativeAnswer)
{
    Reports reports;
    {
        PromptScript script(reports.Reporter());
        EXPECT_EQ(Prompt::Message("Out of the blue", Buttons::YesNo), Answer::No);
        EXPECT_EQ(Prompt::Message("Retry?", Buttons::RetryCancel), Answer::Cancel);
        script.ExpectMessage("Wrong icon", Answer::Ok, Icon::Error);
        Prompt::Message("Wrong icon", Buttons::Ok, Icon::Warning);
        script.ExpectMessage("Yes or no", Answer::Retry);
        EXPECT_EQ(Prompt::Message("Yes or no", Buttons::YesNo), Answer::No);
        script.ExpectMessage("never shown", Answer::Ok);
        std::string path;
        EXPECT_FALSE(Prompt::File({false, "Open", "*.cfg", "", "", ""}, path));
    }
    ASSERT_EQ(reports.lines.size(), 6u);
    EXPECT_EQ(reports.lines[0], "Unexpected message: \"Out of the blue\"");
    EXPECT_NE(reports.lines[2].find("error"), std::string::npos);
    EXPECT_NE(reports.lines[3].find("cannot be answered"), std::string::npos);
    EXPECT_NE(reports.lines[4].find("Unexpected file"), std::string::npos);
    EXPECT_EQ(reports.lines[5], "Expected message did not come: \"never shown\"");
}

TEST(PromptScript, FileDialogsGetTheAnnouncedPath)
{
    Reports reports;
    PromptScript script(reports.Reporter());
    script.ExpectFile("Save As", std::string("/tmp/x.cfg")).ExpectFile("Open", std::nullopt);
    std::string path;
    EXPECT_TRUE(Prompt::File({true, "Save As", "*.cfg", "unit.cfg", "", ""}, path));
    EXPECT_EQ(path, "/tmp/x.cfg");
    EXPECT_FALSE(Prompt::File({false, "Open", "*.cfg", "", "", ""}, path));
    EXPECT_TRUE(reports.lines.empty());
}

class PromptScriptGui : public GuiFixture {};

TEST_F(PromptScriptGui, ModalDialogsAreDrivenAndMustBeEnded)
{
    Reports reports;
    PromptScript script(reports.Reporter());
    TemplateDialog dialog(nullptr, DialogTemplate{1, "Question", 80, 40, 8,
                                                  {{ControlKind::DefPushButton, kIdOk, "OK", 20, 20, 40, 14}}});
    script.ExpectDialog("Question", [](TemplateDialog& d) { d.EndDialog(wxID_OK); });
    EXPECT_EQ(Prompt::RunModal(dialog), wxID_OK);
    script.ExpectDialog("Question", [](TemplateDialog&) {});
    EXPECT_EQ(Prompt::RunModal(dialog), wxID_CANCEL);
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_EQ(reports.lines[0], "Dialog \"Question\" was left open by the test");

    wxMenu menu;
    menu.Append(5, "&Five");
    script.ExpectPopup(5).ExpectPopup(6);
    EXPECT_EQ(Prompt::Popup(dialog, menu), 5);
    Prompt::Popup(dialog, menu);
    EXPECT_EQ(reports.lines.size(), 2u) << "item 6 is not in the menu";
}

} // namespace
