#pragma once

#include <string>
#include <vector>

class TemplateWindow;
class wxTopLevelWindow;
class wxSize;

// Review aids for dialogs built from templates.
namespace WindowCheck {

// Controls that are too small for what they show (their text or their
// toolkit's least size) or reach outside the dialog, as "id: reason" lines;
// empty when nothing is clipped.
std::vector<std::string> ClippedControls(const TemplateWindow& window);

// The common screens (1366x768, 1920x1080) a window of this outer size does
// not fit on, with room for a desktop panel and a title bar, as
// "does not fit WxH" lines; empty when it fits both.
std::vector<std::string> ScreenFit(const wxSize& outer);

// Shows the window, lets it paint and writes what the screen shows of it
// as a PNG file; false when it could not be captured or written.
bool SaveScreenshot(wxTopLevelWindow& window, const std::string& path);

} // namespace WindowCheck
