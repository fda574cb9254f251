#pragma once

#include "OwnerDrawing.h"

#include <string>
#include <vector>

class TemplateWindow;
class wxImage;

// The user's actions on list views, notify statics and pictures, and
// owner-drawn controls, done in-process like DialogDriver's: each goes
// through the event the toolkit would send, so the dialog's handlers run.
// Every action is false (and does nothing) when the control is missing,
// of another kind, disabled or hidden.
namespace ControlDriver {

// List views: every row's cells (as many as the list has columns).
std::vector<std::vector<std::string>> Rows(const TemplateWindow& dialog, int id);
// Selects a row with its selection event.
bool SelectRow(TemplateWindow& dialog, int id, int row);
// A right click: the list's notice with the row (-1 below the last row),
// then the context-menu request the toolkit sends for the mouse button.
bool RightClickRow(TemplateWindow& dialog, int id, int row);
bool RightClickBelowRows(TemplateWindow& dialog, int id);
bool DoubleClickRow(TemplateWindow& dialog, int id, int row);

// Statics and pictures with the notify style: a click is a press and a
// release in the middle; a double click adds the second press.
bool ClickStatic(TemplateWindow& dialog, int id);
bool DoubleClickStatic(TemplateWindow& dialog, int id);

// Owner-drawn controls: the mouse event of input (coordinates in the
// control's space) or a key press (a KeyCode or the toolkit's code).
bool Mouse(TemplateWindow& dialog, int id, const MouseInput& input);
bool Key(TemplateWindow& dialog, int id, int key);
// The control's picture as it paints now; an empty image without one.
wxImage Render(const TemplateWindow& dialog, int id);

} // namespace ControlDriver
