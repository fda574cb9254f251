#pragma once

#include "OwnerDrawing.h"

#include <string>
#include <vector>

class TemplateWindow;
class wxImage;
class wxPoint;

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

// One notch of the mouse wheel (down: towards the user) with the pointer at
// a point of the controls' parent (its client coordinates), handed to the
// toolkit as the display hands it on: to the innermost window there, then
// up through its parents until one takes it. So a control's own wheel
// handling (the toolkit's list scrolls itself) runs as well as the
// window's, which a wheel event sent to one control would not show. False
// when the window is not on the screen or the point is outside the
// controls' parent.
bool WheelNotchAt(TemplateWindow& dialog, const wxPoint& at, bool down);
// The same over the middle of a control; bring it into view first.
bool WheelNotch(TemplateWindow& dialog, int id, bool down);

} // namespace ControlDriver
