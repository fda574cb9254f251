#pragma once

#include "TemplateDialog.h"

#include <functional>
#include <memory>

// A program's connect dialog on a host with no serial port at all, and on
// one whose only port is held by another program: the port list is empty
// both times, and the note below it says why, read back from the control.
// build returns the dialog initialised, as the program shows it.
void ExpectConnectNotes(const std::function<std::unique_ptr<TemplateDialog>()>& build, int listId, int noteId);

// The same for a program's ConnectDlg, built with args after its parent
// and initialised; the ids are the dialog's kPortList and kRefusedNote.
template <class Dialog, class... Args>
void ExpectConnectNotesOf(Args... args)
{
    ExpectConnectNotes(
        [args...] {
            auto dialog = std::make_unique<Dialog>(nullptr, args...);
            dialog->InitDialog();
            return std::unique_ptr<TemplateDialog>(std::move(dialog));
        },
        Dialog::kPortList, Dialog::kRefusedNote);
}
