#pragma once

struct ControlTemplate;
class wxWindow;

// Makes the toolkit's control for one item of a dialog template, as the
// dialog manager creates it from the resource: the kind picks the widget,
// the styles its behaviour (an upper-case or digits-only edit, a display
// field, a notifying label, disabled, hidden, out of the tab order). Size
// and place are left to the layout.
namespace ControlFactory {

wxWindow* Create(wxWindow& parent, const ControlTemplate& control, int windowId);

} // namespace ControlFactory
