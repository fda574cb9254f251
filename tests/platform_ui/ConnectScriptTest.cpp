/*
 * Checks ConnectScript against a small connect dialog holding a port list and an OK button
 * labelled Connect. SetUp fills the list with COM12, COM3 and COM1, selects the first and records
 * every selection event in chosen. The tests then run the dialog modally under a PromptScript:
 * picking a listed port, asking for one the list lacks while catching the resulting failure, and
 * cancelling.
 */
#include "ConnectScript.h"

#include "GuiTestEnvironment.h"
#include "PromptScript.h"
#include "TemplateDialog.h"

#include <gtest/gtest-spi.h>
#include <wx/choice.h>

namespace {

constexpr int kPortList = 1024;

// A connect dialog as the programs have it: a port list and Connect (OK).
class ConnectScriptTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Without a display the fixture skips, and the dialog is never built; the tests rely on
        // gtest not running the body of a skipped test.
        if (IsSkipped())
            return;
        dialog = std::make_unique<TemplateDialog>(
            nullptr,
            DialogTemplate{150,
                           "Connect",
                           120,
                           50,
                           8,
                           {{ControlKind::DropDownList, kPortList, "", 5, 5, 60, 60},
                            {ControlKind::DefPushButton, kIdOk, "Connect", 70, 5, 40, 14}}});
        list = dialog->ItemAs<wxChoice>(kPortList);
        for (const char* port : {"COM12", "COM3", "COM1"})
            list->Append(port);
        // Index 0 is COM12, so a later selection of 2 shows that the script really moved it.
        list->SetSelection(0);
        list->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { chosen.push_back(event.GetSelection()); });
    }
    // The dialog is destroyed here, while the GUI fixture is still in place.
    void TearDown() override { dialog.reset(); }

    std::unique_ptr<TemplateDialog> dialog;
    wxChoice* list = nullptr;
    std::vector<int> chosen; // selection events, in order
};

TEST_F(ConnectScriptTest, ChoosesThePortByItsWholeNameAndConnects)
{
    PromptScript prompts(PROMPT_FAILURES);
    ConnectScript("Connect", kPortList, 1).ExpectConnect(prompts);
    EXPECT_EQ(Prompt::RunModal(*dialog), wxID_OK);
    // COM1 is the third entry, index 2, even though COM12 comes earlier and begins with the same
    // text.
    EXPECT_EQ(list->GetSelection(), 2);
    // Exactly one selection event with index 2 shows that Choose sent the list's own event.
    EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(ConnectScriptTest, PortNotOfferedFailsWithoutConnecting)
{
    std::vector<std::string> reports;
    // Reports are collected rather than failed, so the test can check the note about the dialog
    // left open.
    PromptScript prompts([&reports](const std::string& what) { reports.push_back(what); });
    ConnectScript("Connect", kPortList, 7).ExpectConnect(prompts);
    ::testing::TestPartResultArray failures;
    int result = 0;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        result = Prompt::RunModal(*dialog);
    }
    // One failure, and fatal, because Pick stops at its ASSERT.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).fatally_failed());
    // It names the port and its path, and says what the list offered.
    const std::string why = failures.GetTestPartResult(0).message();
    EXPECT_NE(why.find("COM7 ("), std::string::npos) << why;
    EXPECT_NE(why.find(") is not offered; the list offers ["), std::string::npos) << why;
    // With no click the dialog is still open when the script ends, and it comes back cancelled.
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(reports, std::vector<std::string>{"Dialog \"Connect\" was left open by the test"});
    // The selection stays on COM12 and no event fires, since the failed lookup came before Choose.
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ConnectScriptTest, CancelClosesTheDialogUnanswered)
{
    PromptScript prompts(PROMPT_FAILURES);
    ConnectScript("Connect", kPortList, 3).ExpectCancel(prompts);
    EXPECT_EQ(Prompt::RunModal(*dialog), wxID_CANCEL);
    // Ending with wxID_CANCEL never touches the list, so no selection event is recorded.
    EXPECT_TRUE(chosen.empty());
}

} // namespace
