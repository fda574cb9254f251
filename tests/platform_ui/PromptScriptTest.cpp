/*
 * Tests PromptScript and the Prompt functions that call through it. A local Reports object
 * collects each failure line, so a test can count and read the lines instead of failing itself.
 * The cases cover ordered and prefix matching, negative answers to unexpected or mismatched
 * prompts, expectations left unmet at destruction, and checks of default buttons and file
 * defaults. They also cover the default extension rules, modal dialogs that must be ended, and
 * popup menus chosen by id or by label, including submenu items with large command ids.
 */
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
        // The lambda captures this, so the Reports object must outlive every script given this
        // reporter.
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
        // This call matches through the announced prefix "Saved at ".
        EXPECT_EQ(Prompt::Message("Saved at 12:00"), Answer::Ok);
        Prompt::Pause(2500);
        // The pause is recorded, not slept, so the test takes no time here.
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
        // With nothing announced, YesNo gets No and RetryCancel gets Cancel, each with a report.
        EXPECT_EQ(Prompt::Message("Out of the blue", Buttons::YesNo), Answer::No);
        EXPECT_EQ(Prompt::Message("Retry?", Buttons::RetryCancel), Answer::Cancel);
        script.ExpectMessage("Wrong icon", Answer::Ok, Icon::Error);
        Prompt::Message("Wrong icon", Buttons::Ok, Icon::Warning);
        script.ExpectMessage("Yes or no", Answer::Retry);
        EXPECT_EQ(Prompt::Message("Yes or no", Buttons::YesNo), Answer::No);
        script.ExpectMessage("never shown", Answer::Ok);
        std::string path;
        // A file dialog arrives while the message "never shown" is expected; it is reported as a
        // mismatch and leaves that expectation in the queue.
        EXPECT_FALSE(Prompt::File({false, "Open", "*.cfg", "", "", ""}, path));
    }
    // The six lines are two unexpected messages, the icon mismatch, the unfit answer Retry, the
    // mismatched file dialog, and "never shown" reported by the destructor.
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
    // With an empty default extension, the announced path comes back unchanged.
    EXPECT_TRUE(Prompt::File({true, "Save As", "*.cfg", "unit.cfg", "", ""}, path));
    EXPECT_EQ(path, "/tmp/x.cfg");
    EXPECT_FALSE(Prompt::File({false, "Open", "*.cfg", "", "", ""}, path));
    EXPECT_TRUE(reports.lines.empty());
}

TEST(PromptScript, DefaultButtonsFileDefaultsAndBeepsAreChecked)
{
    Reports reports;
    PromptScript script(reports.Reporter());
    // Both messages expect the second button as default, but only the first call below passes it.
    script.ExpectMessage("Clear the log?", Prompt::Answer::No).WithDefaultButton(Prompt::DefaultButton::Second);
    script.ExpectMessage("Clear it now?", Prompt::Answer::Yes).WithDefaultButton(Prompt::DefaultButton::Second);
    script.ExpectFile("Save", std::string("/data/readings")).WithFileDefaults("csv", "/data");
    script.ExpectFile("Load", std::string("/data/unit.qvd.cfg")).WithFileDefaults("qvd.cfg", "/home");

    EXPECT_EQ(
        Prompt::Message("Clear the log?", Prompt::Buttons::YesNo, Prompt::Icon::None, Prompt::DefaultButton::Second),
        Prompt::Answer::No);
    EXPECT_TRUE(reports.lines.empty());
    // The call passes no default button, so the log records First; the mismatch is reported, but
    // the answer Yes is still given.
    Prompt::Message("Clear it now?", Prompt::Buttons::YesNo);
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_EQ(reports.lines[0], "Message \"Clear it now?\" has another default button than expected");
    EXPECT_EQ(script.ShownLog().back().defaultButton, Prompt::DefaultButton::First);

    std::string path;
    Prompt::FileRequest save{true, "Save", "*.csv", "readings.csv", "csv", "/data"};
    EXPECT_TRUE(Prompt::File(save, path));
    // "/data/readings" lacks the extension "csv", so it gets ".csv" appended.
    EXPECT_EQ(path, "/data/readings.csv") << "the default extension is added as the desktop's dialog adds it";
    Prompt::FileRequest load{false, "Load", "*.qvd.cfg", "", "qvd.cfg", "/data"};
    EXPECT_TRUE(Prompt::File(load, path));
    // The path already ends in ".qvd.cfg", so nothing is appended; only the start folder differs,
    // and that is reported.
    EXPECT_EQ(path, "/data/unit.qvd.cfg");
    ASSERT_EQ(reports.lines.size(), 2u);
    EXPECT_EQ(reports.lines[1], "File dialog \"Load\" starts in \"/data\", expected \"/home\"");

    Prompt::Beep(800, 50);
    // A beep with the default arguments is recorded as well, giving two entries.
    Prompt::Beep();
    ASSERT_EQ(script.Beeps().size(), 2u);
    EXPECT_EQ(script.Beeps()[0].hz, 800);
    EXPECT_EQ(script.Beeps()[0].ms, 50);
}

TEST(PromptDefaults, ExtensionIsAddedOnlyToANameWithoutOne)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* result;
    };
    // An extension is added only when the last name has none. A dot in a folder name, as in
    // "/a.d", does not count, and an empty extension, an empty path and a trailing slash are all
    // left as they are.
    const Case cases[] = {
        {"/a/readings", "csv", "/a/readings.csv"},
        {"/a/readings.txt", "csv", "/a/readings.txt"},
        {"/a.d/unit", "qvd.cfg", "/a.d/unit.qvd.cfg"},
        {"/a/unit.qvd.cfg", "qvd.cfg", "/a/unit.qvd.cfg"},
        {"/a/readings", "", "/a/readings"},
        {"", "csv", ""},
        {"/a/", "csv", "/a/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prompt::WithDefaultExtension(c.path, c.extension), c.result) << c.path;
}

class PromptScriptGui : public GuiFixture {};

TEST_F(PromptScriptGui, ModalDialogsAreDrivenAndMustBeEnded)
{
    Reports reports;
    PromptScript script(reports.Reporter());
    TemplateDialog dialog(
        nullptr, DialogTemplate{1, "Question", 80, 40, 8, {{ControlKind::DefPushButton, kIdOk, "OK", 20, 20, 40, 14}}});
    script.ExpectDialog("Question", [](TemplateDialog& d) { d.EndDialog(wxID_OK); });
    // RunModal goes through the script's Modal, which runs the driver and returns the dialog's end
    // code.
    EXPECT_EQ(Prompt::RunModal(dialog), wxID_OK);
    script.ExpectDialog("Question", [](TemplateDialog&) {});
    // The driver leaves the dialog open, so the script reports it and answers with Cancel.
    EXPECT_EQ(Prompt::RunModal(dialog), wxID_CANCEL);
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_EQ(reports.lines[0], "Dialog \"Question\" was left open by the test");

    wxMenu menu;
    menu.Append(5, "&Five");
    script.ExpectPopup(5).ExpectPopup(6);
    EXPECT_EQ(Prompt::Popup(dialog, menu), 5);
    // Id 6 is not in the menu; it is reported and still returned, which makes the second report
    // line.
    Prompt::Popup(dialog, menu);
    EXPECT_EQ(reports.lines.size(), 2u) << "item 6 is not in the menu";
}

// Resource command ids run above the toolkit's menu id range; the popup
// answers with them all the same, also from a submenu.
TEST_F(PromptScriptGui, PopupMenusFromTemplatesAnswerTheirOwnIds)
{
    Reports reports;
    PromptScript script(reports.Reporter());
    TemplateDialog dialog(nullptr, DialogTemplate{1, "Owner", 80, 40, 8, {}});
    using Item = MenuItemTemplate;
    // The command ids are taken as resource ids and lie above the toolkit's own menu id range; the
    // first two sit in a submenu.
    const std::vector<Item> items = {
        Item::Popup("Add Breaker", {Item::Command(32774, "One-Pole"), Item::Command(32777, "&Two-Pole")}),
        Item::Separator(),
        Item::Command(32788, "Add Subfeed"),
        Item::Command(12, "Small id"),
    };
    const struct {
        const char* label;
        int id;
    } cases[] = {{"One-Pole", 32774}, {"Two-Pole", 32777}, {"Add Subfeed", 32788}, {"Small id", 12}};
    for (const auto& c : cases) {
        script.ExpectPopupItem(c.label);
        EXPECT_EQ(Prompt::PopupMenu(dialog, items), c.id) << c.label;
    }
    EXPECT_TRUE(reports.lines.empty());
    // The submenu shows up by its own label, and the separator leaves an empty segment between the
    // bars.
    EXPECT_EQ(script.ShownLog().back().text, "Add Breaker||Add Subfeed|Small id");

    script.ExpectPopup(wxID_NONE);
    // Choosing wxID_NONE returns -1 with no report.
    EXPECT_EQ(Prompt::PopupMenu(dialog, items), -1);
    script.ExpectPopupItem("Three-Pole");
    // A label missing from the menu is reported and gives -1.
    EXPECT_EQ(Prompt::PopupMenu(dialog, items), -1);
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_EQ(reports.lines[0], "Popup menu \"Add Breaker||Add Subfeed|Small id\" has no item \"Three-Pole\"");
}

} // namespace
