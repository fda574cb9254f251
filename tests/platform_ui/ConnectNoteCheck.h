#pragma once

#include "TemplateDialog.h"

#include <functional>
#include <memory>

// A program's connect dialog on a host with no serial port at all, and on
// one whose only port is held by another program: the port list is empty
// both times, and the note below it says why, read back from the control.
// build returns the dialog initialised, as the program shows it.
void ExpectConnectNotes(const std::function<std::unique_ptr<TemplateDialog>()>& build, int listId, int noteId);
