#pragma once

// Tightens GTK's padding of entries, buttons and drop-down lists so that
// dialogs laid out in dialog units for a Windows font keep their rows
// (GTK's default theme makes each of them about 34 pixels high), and sends
// update-UI and idle events only to the windows that ask for them
// (wxWS_EX_PROCESS_UI_UPDATES, wxWS_EX_PROCESS_IDLE). Call once after the
// toolkit has started; harmless without a display.
#include <wx/gdicmn.h>

class wxWindow;

namespace DesktopStyle {

void Apply();

// Gives a window's toolkit widgets their final style without showing them,
// so their best sizes are the ones they will have on screen.
void Realize(wxWindow& window);

// The least size the toolkit can draw the control in without clipping it
// (GTK's minimum size; for a caption cut with an ellipsis, the width that
// shows it whole); the control's best size when GTK is not there.
wxSize MinimumSize(wxWindow& window);
// The same for the control as it will be once shown: the toolkit gives a
// hidden one no size at all. For a window not yet on screen.
wxSize ShownMinimumSize(wxWindow& window);

// Makes the control the focus of its window: it has the keyboard focus at
// once when the window is the active one, else as soon as it becomes so.
// Unlike wxWindow::SetFocus it never makes the window the active one.
void FocusInWindow(wxWindow& control);
// Whether one of the top-level window's controls is its focus, the one to
// get the keyboard focus when the window is active (false once that
// control is gone or disabled).
bool HasFocusInWindow(wxWindow& topLevel);

// The part of the screen a window may take (without desktop panels): the
// display near shows on, or the first display.
wxRect WorkArea(const wxWindow* near = nullptr);
// Makes WorkArea answer this rectangle for every display, as a smaller
// screen would (for tests of how windows fit one); an empty rectangle
// gives the displays' own back.
void OverrideWorkArea(const wxRect& area);

// A check box's caption too wide for the box ends in an ellipsis, so it
// still reads from its start (the toolkit would cut it at the far edge, or
// at its start when the text is on the left); the box keeps the whole text.
void CutCaptionAtEnd(wxWindow& checkBox);

// Draws a check box with its text on the left and the box at the right
// edge, the whole width a click target (the toolkit's own text-left style
// leaves the text unclickable). The toolkit's coordinates stay as they are.
void PutTextLeft(wxWindow& checkBox);

// A label shows its text in the lines it is given: the toolkit's own
// wrapping would break an over-long word between characters.
void KeepLinesWhole(wxWindow& label);

} // namespace DesktopStyle
