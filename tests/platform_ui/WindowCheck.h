#pragma once

#include <string>
#include <vector>

class TemplateWindow;
class wxTopLevelWindow;
class wxSize;

// Review aids for dialogs built from templates.
namespace WindowCheck {

// Controls that are too small for what they show (their text or their
// toolkit's least size) or reach outside the dialog's controls' area (all
// of it, also the part scrolled out of view) or are larger than the part in
// view, so that no scrolling shows them whole, as "id: reason" lines; empty
// when nothing is clipped.
std::vector<std::string> ClippedControls(const TemplateWindow& window);

// The control lies whole in the part of the window's controls' area that
// is in view (the client area less its scroll bars).
bool InView(const TemplateWindow& window, int id);

// Shown controls that lie over one another, as "id "label" overlaps id
// "label"" lines; a group box may hold controls, but none may cross its
// frame. Empty when nothing overlaps.
std::vector<std::string> OverlappingControls(const TemplateWindow& window);

// "WxH does not fit the work area WxH" when the window's outer size is
// larger than the work area of its display; empty when it fits.
std::vector<std::string> WorkAreaFit(const wxTopLevelWindow& window);

// "scrolls sideways: ..." when the window shows only part of its
// controls' area's width; empty when the whole width is in view.
std::vector<std::string> SidewaysScrolling(const TemplateWindow& window);

// Shown controls that no scrolling brings whole into view (each is
// brought into view as the focus moving to it would), as "id "label": ..."
// lines; empty when every control can be seen whole. The view is left
// where the last control brought it.
std::vector<std::string> UnreachableControls(TemplateWindow& window);

// Everything the checks above find wrong with a window on its work area:
// clipped, overlapping or unreachable controls, a window larger than the
// work area, sideways scrolling; empty when there is nothing.
std::vector<std::string> FitProblems(TemplateWindow& window);

// How a shown check box draws its caption: "whole", "ends in an ellipsis"
// (cut at its end, reading from its start), "cut at its start" or "cut at
// its end" (letters lost without a mark); "no caption" without one.
std::string CaptionShown(const TemplateWindow& window, int id);

// The template id of the control its window holds the keyboard focus in
// (it has it while the window is active, and again when it is activated);
// kIdStatic when there is none.
int FocusedControl(const TemplateWindow& window);

// The common screens (1366x768, 1920x1080) a window of this outer size does
// not fit on, with room for a desktop panel and a title bar, as
// "does not fit WxH" lines; empty when it fits both.
std::vector<std::string> ScreenFit(const wxSize& outer);

// Shows the window, lets it paint and writes what the screen shows of it
// as a PNG file; false when it could not be captured or written.
bool SaveScreenshot(wxTopLevelWindow& window, const std::string& path);

} // namespace WindowCheck
