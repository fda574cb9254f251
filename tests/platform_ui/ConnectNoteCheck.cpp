/*
 * Builds a program's connect dialog in two host states and checks each time that the port list is
 * empty and the note below it says why. ExpectConnectNotes first builds the dialog while
 * NoComPorts is alive and expects the no-port note. It then opens a pseudo-terminal, takes an
 * exclusive lock on it through a second descriptor, sets PDU_COM5 to its name and builds again,
 * expecting the in-use note. ExpectEmptyListWithNote does the building and reading for both cases,
 * and Fds closes the descriptors however the check ends.
 */
#include "ConnectNoteCheck.h"

#include "NoComPorts.h"
#include "TemplateDialog.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <wx/choice.h>

namespace {

// The note as one line: its line breaks are only where it wrapped.
std::string NoteText(TemplateDialog& dialog, int noteId)
{
    std::string text = dialog.GetItemText(noteId);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void ExpectEmptyListWithNote(const std::function<std::unique_ptr<TemplateDialog>()>& build, int listId, int noteId,
                             const std::string& note)
{
    // A fresh dialog for each case, so the second case sees the port list as filled after PDU_COM5
    // is set.
    std::unique_ptr<TemplateDialog> dialog = build();
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->ItemAs<wxChoice>(listId);
    ASSERT_NE(list, nullptr) << "no port list " << listId;
    EXPECT_EQ(list->GetCount(), 0u);
    ASSERT_NE(dialog->Item(noteId), nullptr) << "no note " << noteId;
    EXPECT_TRUE(dialog->Item(noteId)->IsShown());
    EXPECT_EQ(NoteText(*dialog, noteId), note);
}

// Descriptors closed however the check ends.
struct Fds {
    // Each starts at -1 so the destructor skips a descriptor that was never opened when an ASSERT
    // returns early.
    int master = -1, slave = -1, holder = -1;
    ~Fds()
    {
        // holder is closed first, which ends the lock taken on it; closing master last tears down
        // the pseudo-terminal.
        for (int fd : {holder, slave, master})
            if (fd >= 0)
                close(fd);
    }
};

} // namespace

void ExpectConnectNotes(const std::function<std::unique_ptr<TemplateDialog>()>& build, int listId, int noteId)
{
    // ports lives to the end of the function, so it covers both cases.
    NoComPorts ports;
    {
        SCOPED_TRACE("no serial port at all");
        ExpectEmptyListWithNote(build, listId, noteId,
                                "No serial port was found. COM1-COM8 stand for /dev/ttyUSB0-7, COM9-COM16 for "
                                "/dev/ttyACM0-7 and COM17-COM32 for /dev/ttyS0-15, unless a setting names another "
                                "device (README: \"Choosing the port\").");
    }
    SCOPED_TRACE("the only port held by another program");
    Fds fds;
    char name[128] = {};
    ASSERT_EQ(openpty(&fds.master, &fds.slave, name, nullptr, nullptr), 0);
    // A separate descriptor on the slave's path, opened without becoming the controlling terminal,
    // holds the lock.
    fds.holder = open(name, O_RDWR | O_NOCTTY);
    ASSERT_GE(fds.holder, 0);
    // LOCK_NB makes the lock fail at once instead of waiting; the check needs it held before the
    // dialog is built.
    ASSERT_EQ(flock(fds.holder, LOCK_EX | LOCK_NB), 0);
    // The last argument 1 overwrites any PDU_COM5 already in the environment.
    setenv("PDU_COM5", name, 1);
    ExpectEmptyListWithNote(build, listId, noteId, "In use by another program: COM5 (" + std::string(name) + ").");
}
