#pragma once

#include <string>
#include <vector>

class TemplateDialog;
class wxTopLevelWindow;

// Review aids for dialogs built from templates.
namespace WindowCheck {

// Controls that are too small for what they show (their text or their
// toolkit's least size) or reach outside the dialog, as "id: reason" lines;
// empty when nothing is clipped.
std::vector<std::string> ClippedControls(const TemplateDialog& dialog);

// Shows the window, lets it paint and writes what the screen shows of it
// as a PNG file; false when it could not be captured or written.
bool SaveScreenshot(wxTopLevelWindow& window, const std::string& path);

} // namespace WindowCheck
