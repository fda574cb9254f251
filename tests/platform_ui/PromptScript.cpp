/*
 * Implements the scripted prompt handler. The constructor installs the script in place of the
 * current Prompt handler, and the destructor puts that handler back and reports expectations left
 * over. The Expect builders append to a queue, and the With calls amend its last entry. Each
 * prompt the program raises is first logged in shown_, then Take matches it against the front of
 * the queue only and consumes that entry on a match. A mismatch or an empty queue is reported and
 * answered negatively without consuming anything, and once kMaxUnexpected such prompts have come
 * the process ends.
 */
#include "PromptScript.h"

#include "BusyCursor.h"
#include "TemplateDialog.h"

#include <cstdio>
#include <cstdlib>
#include <wx/menu.h>

namespace {

// Gives the icon's name for failure reports only; a value outside the listed cases yields "?".
const char* IconName(Prompt::Icon icon)
{
    switch (icon) {
    case Prompt::Icon::None:
        return "none";
    case Prompt::Icon::Error:
        return "error";
    case Prompt::Icon::Warning:
        return "warning";
    case Prompt::Icon::Information:
        return "information";
    case Prompt::Icon::Question:
        return "question";
    }
    return "?";
}

// Tells whether a scripted answer is one of the box's buttons. For example, YesNo with Retry gives
// false, and Message then reports it and answers negatively.
bool Fits(Prompt::Buttons buttons, Prompt::Answer answer)
{
    switch (buttons) {
    case Prompt::Buttons::Ok:
        return answer == Prompt::Answer::Ok;
    case Prompt::Buttons::OkCancel:
        return answer == Prompt::Answer::Ok || answer == Prompt::Answer::Cancel;
    case Prompt::Buttons::YesNo:
        return answer == Prompt::Answer::Yes || answer == Prompt::Answer::No;
    case Prompt::Buttons::RetryCancel:
        return answer == Prompt::Answer::Retry || answer == Prompt::Answer::Cancel;
    }
    return false;
}

} // namespace

// previous_ is read before SetHandler replaces it, so the destructor can restore it; nested
// scripts therefore unwind in reverse order.
PromptScript::PromptScript(FailureReporter report) : report_(std::move(report)), previous_(Prompt::CurrentHandler())
{
    Prompt::SetHandler(this);
}

PromptScript::~PromptScript()
{
    Prompt::SetHandler(previous_);
    // VerifyDone clears the queue, so a test that already called it gets no second report here.
    VerifyDone();
}

PromptScript::Expectation& PromptScript::Expect(const char* kind, const std::string& text)
{
    // The returned reference is used by the caller right away, before anything else is appended.
    expected_.emplace_back();
    Expectation& e = expected_.back();
    e.kind = kind;
    e.text = text;
    return e;
}

PromptScript& PromptScript::ExpectMessage(const std::string& text, Prompt::Answer answer,
                                          std::optional<Prompt::Icon> icon, std::optional<Prompt::Buttons> buttons)
{
    Expectation& e = Expect("message", text);
    e.answer = answer;
    e.icon = icon;
    e.buttons = buttons;
    return *this;
}

PromptScript& PromptScript::ExpectMessagePrefix(const std::string& prefix, Prompt::Answer answer,
                                                std::optional<Prompt::Icon> icon)
{
    ExpectMessage(prefix, answer, icon);
    // The flag is set on the entry ExpectMessage just appended; a prefix expectation never checks
    // buttons.
    expected_.back().prefix = true;
    return *this;
}

PromptScript& PromptScript::ExpectFile(const std::string& caption, std::optional<std::string> path)
{
    Expect("file", caption).path = std::move(path);
    return *this;
}

PromptScript& PromptScript::ExpectPopup(int chosen)
{
    // An empty text with prefix set matches any menu, because comparing zero characters always
    // succeeds.
    Expectation& e = Expect("popup", std::string());
    e.prefix = true;
    e.chosen = chosen;
    return *this;
}

PromptScript& PromptScript::ExpectPopupItem(const std::string& label)
{
    Expectation& e = Expect("popup", std::string());
    e.prefix = true;
    e.chosenLabel = label;
    return *this;
}

PromptScript& PromptScript::ExpectDialog(const std::string& title, ModalDriver driver)
{
    Expect("dialog", title).driver = std::move(driver);
    return *this;
}

PromptScript& PromptScript::WithDefaultButton(Prompt::DefaultButton defaultButton)
{
    // The With calls amend only the last announced prompt, and only when it is of the right kind;
    // otherwise they report the misuse and change nothing.
    if (expected_.empty() || expected_.back().kind != "message")
        report_("WithDefaultButton follows no expected message");
    else
        expected_.back().defaultButton = defaultButton;
    return *this;
}

PromptScript& PromptScript::WithFileDefaults(const std::string& extension, const std::string& folder)
{
    if (expected_.empty() || expected_.back().kind != "file") {
        report_("WithFileDefaults follows no expected file dialog");
        return *this;
    }
    expected_.back().extension = extension;
    expected_.back().folder = folder;
    return *this;
}

std::vector<std::string> PromptScript::Messages() const
{
    std::vector<std::string> texts;
    // The list includes unexpected messages too, since every prompt is logged before it is
    // matched.
    for (const auto& shown : shown_)
        if (shown.kind == "message")
            texts.push_back(shown.text);
    return texts;
}

void PromptScript::VerifyDone()
{
    // Each missing prompt gets its own report, in the order it was announced.
    for (const auto& e : expected_)
        report_("Expected " + e.kind + " did not come: \"" + e.text + "\"");
    expected_.clear();
}

void PromptScript::Unexpected(const std::string& what)
{
    report_(what);
    // A program that keeps asking after negative answers (a loop back to a
    // dialog) would never end the test: stop the run instead of hanging.
    if (++unexpected_ >= kMaxUnexpected) {
        // _Exit runs no destructors and does not flush streams, so the message is flushed by hand
        // first.
        std::fprintf(stderr, "PromptScript: %d unexpected prompts, giving up: %s\n", unexpected_, what.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

std::optional<PromptScript::Expectation> PromptScript::Take(const std::string& kind, const std::string& text)
{
    // When nothing is announced the prompt is reported and nothing is consumed.
    if (expected_.empty()) {
        Unexpected("Unexpected " + kind + ": \"" + text + "\"");
        return std::nullopt;
    }
    const Expectation& next = expected_.front();
    // For a prefix, compare fails when the text is shorter than it; for example, "Saved at "
    // matches "Saved at 12:00" but not "Saved".
    bool matches = next.kind == kind
        && (next.prefix ? text.compare(0, next.text.size(), next.text) == 0 : text == next.text);
    if (!matches) {
        Unexpected("Unexpected " + kind + ": \"" + text + "\" while expecting " + next.kind + ": \"" + next.text
                   + "\"");
        return std::nullopt;
    }
    // The entry is copied before pop_front, because the reference to the front does not survive
    // the pop.
    Expectation taken = next;
    expected_.pop_front();
    return taken;
}

Prompt::Answer PromptScript::Message(const std::string& text, Prompt::Buttons buttons, Prompt::Icon icon,
                                     Prompt::DefaultButton defaultButton)
{
    // The prompt is logged before matching, with the busy cursor's state at that moment, so
    // ShownLog also holds unexpected prompts.
    shown_.push_back(Shown{"message", text, icon, buttons, defaultButton, BusyCursor::Active()});
    auto e = Take("message", text);
    if (!e)
        return Prompt::NegativeAnswer(buttons);
    // Icon, buttons and default button mismatches are only reported; the scripted answer is still
    // given.
    if (e->icon && *e->icon != icon)
        report_("Message \"" + text + "\" has the " + IconName(icon) + " icon, expected " + IconName(*e->icon));
    if (e->buttons && *e->buttons != buttons)
        report_("Message \"" + text + "\" has other buttons than expected");
    if (e->defaultButton && *e->defaultButton != defaultButton)
        report_("Message \"" + text + "\" has another default button than expected");
    // An answer the buttons cannot produce is reported and replaced by the negative answer.
    if (!Fits(buttons, e->answer)) {
        report_("Message \"" + text + "\" cannot be answered that way");
        return Prompt::NegativeAnswer(buttons);
    }
    return e->answer;
}

bool PromptScript::File(const Prompt::FileRequest& request, std::string& path)
{
    shown_.push_back(Shown{"file", request.caption});
    auto e = Take("file", request.caption);
    if (!e)
        return false;
    if (e->extension && *e->extension != request.defaultExtension)
        report_("File dialog \"" + request.caption + "\" has the default extension \"" + request.defaultExtension
                + "\", expected \"" + *e->extension + "\"");
    if (e->folder && *e->folder != request.folder)
        report_("File dialog \"" + request.caption + "\" starts in \"" + request.folder + "\", expected \"" + *e->folder
                + "\"");
    // A null path stands for a cancelled dialog: the call returns false and leaves path untouched.
    if (!e->path)
        return false;
    // As the desktop's dialog does with a name typed without an extension.
    path = Prompt::WithDefaultExtension(*e->path, request.defaultExtension);
    return true;
}

int PromptScript::Popup(wxWindow&, wxMenu& menu, const wxPoint&)
{
    std::string items;
    for (const wxMenuItem* item : menu.GetMenuItems())
        items += (items.empty() ? "" : "|") + item->GetItemLabelText().utf8_string();
    shown_.push_back(Shown{"popup", items});
    auto e = Take("popup", items);
    if (!e)
        return wxID_NONE;
    // A label takes precedence over an id. FindItem by label also searches submenus and ignores
    // mnemonics, so "Two-Pole" finds "&Two-Pole".
    if (!e->chosenLabel.empty()) {
        const int id = menu.FindItem(wxString::FromUTF8(e->chosenLabel));
        if (id == wxNOT_FOUND)
            report_("Popup menu \"" + items + "\" has no item \"" + e->chosenLabel + "\"");
        return id == wxNOT_FOUND ? wxID_NONE : id;
    }
    // An id missing from the menu is reported but still returned; wxID_NONE, the default of -1, is
    // exempt from the check.
    if (e->chosen != wxID_NONE && !menu.FindItem(e->chosen))
        report_("Popup menu \"" + items + "\" has no item " + std::to_string(e->chosen));
    return e->chosen;
}

int PromptScript::Modal(TemplateDialog& dialog)
{
    std::string title = dialog.GetTitle().utf8_string();
    shown_.push_back(Shown{"dialog", title});
    auto e = Take("dialog", title);
    if (!e)
        return wxID_CANCEL;
    // InitDialog runs before the driver, so the controls already hold their starting values when
    // the driver reads or changes them.
    dialog.InitDialog();
    if (e->driver)
        e->driver(dialog);
    // A dialog the driver did not end is reported and counted as cancelled, whatever its state.
    if (!dialog.Ended()) {
        report_("Dialog \"" + title + "\" was left open by the test");
        return wxID_CANCEL;
    }
    return dialog.Result();
}

void PromptScript::Pause(int ms)
{
    // Pauses are only recorded, never slept, and each one taken under the busy cursor is counted
    // separately.
    pauses_.push_back(ms);
    if (BusyCursor::Active())
        ++busyPauses_;
}

// Beeps are recorded with their frequency and length, never sounded.
void PromptScript::Beep(int hz, int ms) { beeps_.push_back(Tone{hz, ms}); }
