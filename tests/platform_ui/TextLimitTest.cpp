/*
 * Checks TextLimit, which keeps an edit control's text from growing past a length. The fixture
 * builds a dialog with a single edit (id 10), applies a limit of 20, and installs a PromptScript
 * that records the beeps a cut makes. The cases cover edits made through Replace, a clipboard
 * paste, and text set without events that becomes the accepted base.
 */
#include "TextLimit.h"

#include "GuiTestEnvironment.h"
#include "PromptScript.h"
#include "TemplateDialog.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>

namespace {

class TextLimitTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // When the base fixture skips the test, nothing is built and edit stays null.
        if (IsSkipped())
            return;
        prompts = std::make_unique<PromptScript>(PROMPT_FAILURES);
        dialog = std::make_unique<TemplateDialog>(
            nullptr, DialogTemplate{1, "Limit", 200, 40, 8, {{ControlKind::Edit, 10, "", 5, 5, 190, 12}}});
        edit = dialog->ItemAs<wxTextCtrl>(10);
        // Apply needs the edit to exist, so it runs after the dialog has created its controls.
        TextLimit::Apply(*edit, 20);
    }
    void TearDown() override
    {
        // The dialog and prompt script are destroyed in the reverse of the order they were
        // created.
        dialog.reset();
        prompts.reset();
    }

    std::unique_ptr<PromptScript> prompts;
    std::unique_ptr<TemplateDialog> dialog;
    wxTextCtrl* edit = nullptr;
};

// What the user puts in replaces a range (or lands at the insertion point),
// as typing, paste and drop do.
TEST_F(TextLimitTest, InsertionsAreCutToTheLimit)
{
    struct Case {
        const char* before;
        long from, to; // selection replaced (from == to: insertion point)
        const char* inserted;
        const char* after;
    };
    // Here is one case traced: 15 characters plus 10 inserted at position 5 make 25, so only 5 fit
    // and "12345" goes in. Five cases cut or refuse input and beep: the first four and the X added
    // to the 25-character text. "ABC" plus "DEF" fits, and a deletion never beeps.
    const Case cases[] = {
        {"", 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRST"},
        {"ABCDEFGHIJKLMNOPQRST", 20, 20, "U", "ABCDEFGHIJKLMNOPQRST"},
        {"ABCDEFGHIJKLMNO", 5, 5, "1234567890", "ABCDE12345FGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOPQRST", 0, 5, "123456789", "12345FGHIJKLMNOPQRST"},
        {"ABC", 3, 3, "DEF", "ABCDEF"},
        // A longer text set by the program stays whole; it only cannot grow.
        {"A NAME OF TWENTY-FIVE CHR", 25, 25, "X", "A NAME OF TWENTY-FIVE CHR"},
        {"A NAME OF TWENTY-FIVE CHR", 0, 2, "", "NAME OF TWENTY-FIVE CHR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.inserted);
        dialog->SetItemText(10, c.before);
        EXPECT_EQ(dialog->GetItemText(10), c.before);
        edit->Replace(c.from, c.to, c.inserted);
        EXPECT_EQ(dialog->GetItemText(10), c.after);
        // After a cut, the insertion point must still lie within the text.
        EXPECT_LE(edit->GetInsertionPoint(), edit->GetLastPosition());
    }
    EXPECT_EQ(prompts->Beeps().size(), 5u) << "a beep for every cut";
}

TEST_F(TextLimitTest, PasteFromTheClipboardIsCutToo)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("0123456789ABCDEFGHIJKLMNOPQRST"));
    wxTheClipboard->Close();
    dialog->SetItemText(10, "");
    edit->SetFocus();
    edit->Paste();
    // The paste is applied through the event loop, so the test waits until the edit has text.
    ASSERT_TRUE(GuiTest::RunUntil([this] { return !edit->IsEmpty(); }));
    EXPECT_EQ(dialog->GetItemText(10), "0123456789ABCDEFGHIJ");
}

TEST_F(TextLimitTest, TextSetWithoutEventsBecomesTheBase)
{
    // Set behind the limit's back; once accepted, it may shrink but not grow.
    edit->ChangeValue("A TEXT OF TWENTY-TWO C");
    // Accept makes the 22-character text the new base, so it stays even though it is over 20. The
    // "XY" that would lengthen it is refused, and Of still reports the limit of 20.
    TextLimit::Accept(*edit);
    edit->Replace(22, 22, "XY");
    EXPECT_EQ(edit->GetValue(), "A TEXT OF TWENTY-TWO C");
    EXPECT_EQ(TextLimit::Of(*edit), 20u);
}

} // namespace
