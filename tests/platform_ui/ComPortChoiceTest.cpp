/*
 * Tests ComPortChoice. It fills a drop-down with the ports a probe found openable and returns the
 * chosen COM number. It also shows, sizes or hides a note about refused ports, resizing the dialog
 * to match. Dialogs are built from the WithNote template, and WithoutNote gives the layout
 * expected when the note is hidden, so sizes and button positions can be compared. PromptScript
 * checks the error prompt on an empty list, and ReadsBackWhole checks that the wrapped note loses
 * no text. The last test probes real pseudo-terminals named through PDU_COM variables.
 */
#include "ComPortChoice.h"

#include "DesktopStyle.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "NoComPorts.h"
#include "PromptScript.h"
#include "TemplateDialog.h"
#include "WindowCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <unistd.h>
#include <wx/choice.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

constexpr int kList = 100;
constexpr int kNote = 101;

// A connect dialog as the programs lay it out: the note below the port
// group, the button under it following the bottom edge.
const DialogTemplate& WithNote()
{
    // The note is anchored on all sides and the button on left and bottom. When the dialog's
    // height changes, the note stretches and the button follows the bottom edge.
    static const DialogTemplate t{
        1,
        "Connect",
        164,
        97,
        8,
        {{K::GroupBox, kIdStatic, "Select Port", 7, 7, 150, 34},
         {K::DropDownList, kList, "", 58, 19, 90, 100},
         {K::Static, kNote, "", 7, 45, 150, 26, kMultiLine, Anchor::kAll},
         {K::DefPushButton, kIdOk, "Connect", 57, 76, 50, 14, 0, Anchor::kLeft | Anchor::kBottom}}};
    return t;
}

// The same dialog as it looks with nothing to say: the note and the gap
// above it taken out, the button moved up by that much.
DialogTemplate WithoutNote()
{
    DialogTemplate t = WithNote();
    // 26 is the note's height and 4 is the gap between the group box's bottom (7 + 34 = 41) and
    // the note's top at 45.
    constexpr int kRoom = 26 + 4;
    // Index 2 is the note in WithNote's control list.
    t.controls.erase(t.controls.begin() + 2);
    t.controls.back().y -= kRoom;
    t.cy -= kRoom;
    return t;
}

ComPortProbeResult Port(int port, bool available, int error = 0)
{
    // COM n maps to /dev/ttyUSB(n-1) here; for example, Port(3) gives /dev/ttyUSB2.
    return {port, "/dev/ttyUSB" + std::to_string(port - 1), available, error, ""};
}

std::vector<std::string> Entries(const wxChoice& list)
{
    std::vector<std::string> entries;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetString(i).ToStdString());
    return entries;
}

class ComPortChoiceTest : public GuiFixture {};

TEST_F(ComPortChoiceTest, ListsTheOpenablePortsAndGivesBackTheChosenNumber)
{
    PromptScript prompts(PROMPT_FAILURES);
    TemplateDialog dialog(nullptr, WithNote());
    auto* list = dialog.ItemAs<wxChoice>(kList);
    ComPortChoice::Offer(
        dialog, kList, kNote,
        {Port(1, false, ENOENT), Port(3, true), Port(4, false, EBUSY), Port(12, true), Port(32, true)});
    // Only available probes are listed, in the given order, and the first one is selected.
    EXPECT_EQ(Entries(*list), (std::vector<std::string>{"COM3", "COM12", "COM32"}));
    EXPECT_EQ(list->GetSelection(), 0);
    const struct {
        int entry, port;
    } cases[] = {{0, 3}, {1, 12}, {2, 32}};
    for (const auto& c : cases) {
        DialogDriver::Choose(dialog, kList, c.entry);
        EXPECT_EQ(ComPortChoice::Chosen(dialog, kList), c.port) << c.entry;
    }

    // Offered again, the list holds only what the new probe found.
    ComPortChoice::Offer(dialog, kList, kNote, {Port(7, true)});
    EXPECT_EQ(Entries(*list), (std::vector<std::string>{"COM7"}));
    // The new list's only entry is selected, so Chosen gives its number.
    EXPECT_EQ(ComPortChoice::Chosen(dialog, kList), 7);
}

TEST_F(ComPortChoiceTest, WithoutAPortConnectAsksForOne)
{
    PromptScript prompts(PROMPT_FAILURES);
    TemplateDialog dialog(nullptr, WithNote());
    ComPortChoice::Offer(dialog, kList, kNote, {Port(1, false, ENOENT), Port(2, false, EACCES)});
    EXPECT_EQ(dialog.ItemAs<wxChoice>(kList)->GetCount(), 0u);
    // The expected prompt is registered first; Chosen then returns 0 for the empty list.
    prompts.ExpectMessage("You must select a COM port", Prompt::Answer::Ok, Prompt::Icon::Error);
    EXPECT_EQ(ComPortChoice::Chosen(dialog, kList), 0);
}

TEST_F(ComPortChoiceTest, TheNoteTakesTheRoomOfItsLinesOrNoneAtAll)
{
    std::vector<ComPortProbeResult> many;
    // Odd numbers are busy and even numbers are denied, giving eight refused ports and a note of
    // several lines.
    for (int n = 1; n <= 8; ++n)
        many.push_back(Port(n, false, n % 2 ? EBUSY : EACCES));
    const struct {
        const char* name;
        std::vector<ComPortProbeResult> probes;
    } cases[] = {
        {"nothing refused", {Port(1, true), Port(2, false, ENOENT)}},
        {"one busy port", {Port(1, true), Port(5, false, EBUSY)}},
        {"many refused ports", many},
        {"no port at all", {Port(1, false, ENOENT), Port(2, false, ENOENT)}},
    };
    TemplateDialog without(nullptr, WithoutNote());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateDialog dialog(nullptr, WithNote());
        ComPortChoice::Offer(dialog, kList, kNote, c.probes);
        wxWindow* note = dialog.Item(kNote);
        wxWindow* button = dialog.Item(kIdOk);
        const std::string text = ComPortProbe::Note(c.probes);
        // The note is shown exactly when ComPortProbe::Note has text for these probes.
        EXPECT_EQ(note->IsShown(), !text.empty());
        EXPECT_TRUE(WindowCheck::ClippedControls(dialog).empty());
        if (text.empty()) {
            // With the note hidden, the dialog matches the WithoutNote layout, and the button sits
            // within a pixel of its place there.
            EXPECT_EQ(dialog.GetClientSize(), without.GetClientSize());
            EXPECT_NEAR(button->GetPosition().y, without.Item(kIdOk)->GetPosition().y, 1);
            continue;
        }
        EXPECT_GE(note->GetSize().y, DesktopStyle::MinimumSize(*note).y) << "every line shows whole";
        const std::string shown = dialog.GetItemText(kNote);
        // The number of lines is one more than the number of line breaks in the text as shown.
        const int lines = int(std::count(shown.begin(), shown.end(), '\n')) + 1;
        // The note's height is less than one more line's worth, so it grows only as far as its
        // lines need.
        EXPECT_LT(note->GetSize().y, (lines + 1) * note->GetTextExtent("Ag").y) << "no room for another line";
        EXPECT_LT(note->GetRect().GetBottom(), button->GetPosition().y);
        EXPECT_NE(dialog.GetItemText(kNote).find("COM"), std::string::npos);
    }
}

TEST_F(ComPortChoiceTest, AFreshProbeShrinksTheDialogBackWhenTheNoteGoes)
{
    TemplateDialog without(nullptr, WithoutNote());
    TemplateDialog dialog(nullptr, WithNote());
    ComPortChoice::Offer(dialog, kList, kNote, {Port(2, false, EBUSY)});
    // A busy port gives a note, so the dialog grows past the layout without one.
    EXPECT_GT(dialog.GetClientSize().y, without.GetClientSize().y);
    ComPortChoice::Offer(dialog, kList, kNote, {Port(2, true)});
    EXPECT_FALSE(dialog.Item(kNote)->IsShown());
    EXPECT_EQ(dialog.GetClientSize(), without.GetClientSize());
}

// The lines of the note as shown must give back the whole text: each line
// is the next part of it, and a line ends at a blank or line break of the
// text or, inside a word, after a '/', '-' or '_' (anywhere when the word
// has no such place narrow enough).
::testing::AssertionResult ReadsBackWhole(const std::string& text, const std::vector<std::string>& lines,
                                          bool atBreakPlaces)
{
    // at walks through text, and each line must be the next part of it.
    size_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (text.compare(at, lines[i].size(), lines[i]) != 0)
            return ::testing::AssertionFailure() << "line " << i << " \"" << lines[i] << "\" is not the text at " << at;
        at += lines[i].size();
        // A wrapped line ends where the text had a blank or line break. That character is
        // consumed, since the wrap replaced it.
        if (at < text.size() && (text[at] == ' ' || text[at] == '\n'))
            ++at;
        else if (at < text.size() && atBreakPlaces && std::string("/-_").find(lines[i].back()) == std::string::npos)
            return ::testing::AssertionFailure() << "line " << i << " \"" << lines[i] << "\" breaks inside a word";
    }
    // All of the text must be used up, so nothing was dropped at the end.
    if (at != text.size())
        return ::testing::AssertionFailure() << "the lines end at " << at << " of " << text.size();
    return ::testing::AssertionSuccess();
}

// Device paths as the desktop names USB adapters, longer than the note is
// wide: every line fits the note in the dialog's font, and each path can be
// read back whole from the lines.
TEST_F(ComPortChoiceTest, TheNoteBreaksLongDevicePathsSoThatAllOfThemShows)
{
    const std::string ftdi = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ9-if00-port0";
    const std::string pci = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2.4.1:1.0-port0";
    const std::string denied = pci
        + " is owned by root:dialout, mode crw-rw----. Ask for your account to be added "
          "to the 'dialout' group, then log in again.";
    const struct {
        const char* name;
        std::vector<ComPortProbeResult> probes;
        bool atBreakPlaces;
    } cases[] = {
        {"paths by id and by path",
         {{1, ftdi, false, EBUSY, ""},
          {2, pci, false, EACCES, denied},
          {3, ftdi + "x", false, ENOTTY, ""},
          {4, "/dev/ttyUSB3", true, 0, ""}},
         true},
        {"a path without a place to break", {{5, "/dev/" + std::string(150, 'x'), false, EBUSY, ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateDialog dialog(nullptr, WithNote());
        ComPortChoice::Offer(dialog, kList, kNote, c.probes);
        wxWindow* note = dialog.Item(kNote);
        ASSERT_TRUE(note->IsShown());
        const std::string shown = dialog.GetItemText(kNote);
        std::vector<std::string> lines;
        // A '\0' escape character turns off wxSplit's backslash escaping, so every '\n' splits.
        for (const wxString& line : wxSplit(wxString::FromUTF8(shown), '\n', '\0')) {
            // Each line's width in the note's font fits within the note.
            EXPECT_LE(note->GetTextExtent(line).x, note->GetSize().x) << '"' << line << '"';
            lines.push_back(line.utf8_string());
        }
        EXPECT_TRUE(ReadsBackWhole(ComPortProbe::RefusedNote(c.probes), lines, c.atBreakPlaces)) << shown;
        EXPECT_TRUE(WindowCheck::ClippedControls(dialog).empty());
        EXPECT_GE(note->GetSize().y, DesktopStyle::MinimumSize(*note).y) << "every line shows whole";
    }
}

// The ports the host really has: one free pseudo-terminal, one held by
// another program's lock.
TEST_F(ComPortChoiceTest, ProbesThePortsWhenOffered)
{
    NoComPorts ports;
    int master[2] = {-1, -1}, slave[2] = {-1, -1};
    char name[2][128] = {};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(openpty(&master[i], &slave[i], name[i], nullptr, nullptr), 0);
    // The second pty is opened again and locked exclusively, so the probe finds it held by another
    // program.
    int holder = open(name[1], O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    // COM7 and COM9 point at the two ptys.
    setenv("PDU_COM7", name[0], 1);
    setenv("PDU_COM9", name[1], 1);

    TemplateDialog dialog(nullptr, WithNote());
    ComPortChoice::Offer(dialog, kList, kNote);
    EXPECT_EQ(Entries(*dialog.ItemAs<wxChoice>(kList)), (std::vector<std::string>{"COM7"}));
    EXPECT_TRUE(dialog.Item(kNote)->IsShown());
    std::string note = dialog.GetItemText(kNote);
    // Line breaks are turned into blanks before comparing, since the wrap depends on font widths.
    std::replace(note.begin(), note.end(), '\n', ' ');
    EXPECT_EQ(note, "In use by another program: COM9 (" + std::string(name[1]) + ").");

    close(holder);
    for (int i = 0; i < 2; ++i) {
        close(slave[i]);
        close(master[i]);
    }
}

} // namespace
