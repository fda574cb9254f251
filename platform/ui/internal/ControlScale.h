#pragma once

#include "TemplateControls.h"

#include <vector>
#include <wx/gdicmn.h>

class DialogUnits;

// How far dialog units must be stretched for the toolkit's controls: GTK's
// entries and buttons need more room than the template gives them at a
// Windows font. One scale serves the whole window, so the template's
// alignments hold and rows never overlap.
namespace ControlScale {

// The height in dialog units a control is placed at: a drop-down list's
// closed box takes one edit row, whatever its dropped height.
int RowUnits(const ControlTemplate& control);

// The scale that gives every control the room its widget needs, measured
// against the template's sizes in pixels at the units' base (rounded to
// pixels, or unrounded), within the most we stretch a template.
wxRealPoint Needed(const std::vector<TemplateControls::Control>& controls, const DialogUnits& units, bool unrounded);
// A control placed at the units' present scale has less room than it needs.
bool AnyShort(const std::vector<TemplateControls::Control>& controls, const DialogUnits& units);

} // namespace ControlScale
