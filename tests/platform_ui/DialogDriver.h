#pragma once

#include <string>

class TemplateWindow;
class TemplateFrame;

// What a user does to a dialog or frame, done in-process on a dialog that need not
// be shown: each action goes through the control and the event the toolkit
// would send, so the dialog's own handlers run. Used by the dialog tests
// and by PromptScript drivers.
namespace DialogDriver {

// Clicks a button, check box or radio button; false (nothing happens) when
// the control is missing, disabled or hidden, as for a real click.
bool Click(TemplateWindow& dialog, int id);
// Replaces an edit's text the way typing does (text events, upper-casing,
// maximum length); text in UTF-8, as a keyboard gives it, where Text
// answers in the units' code page. False when the edit is missing,
// disabled or read-only.
bool Type(TemplateWindow& dialog, int id, const std::string& text);
// Picks the item at index of a drop-down list, with its selection event.
bool Choose(TemplateWindow& dialog, int id, int index);

std::string Text(const TemplateWindow& dialog, int id);
bool IsEnabled(const TemplateWindow& dialog, int id);
bool IsShown(const TemplateWindow& dialog, int id);
// An edit that cannot be changed (read-only) and is out of the tab order.
bool IsProtected(const TemplateWindow& dialog, int id);
bool IsDefault(const TemplateWindow& dialog, int id);
bool HasFocus(const TemplateWindow& dialog, int id);

// Chooses a menu item of a frame's menu bar, as a click on it does; false
// when it is missing or disabled.
bool Command(TemplateFrame& frame, int id);
bool IsChecked(const TemplateFrame& frame, int id);
bool IsMenuEnabled(const TemplateFrame& frame, int id);

} // namespace DialogDriver
