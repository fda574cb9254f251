#pragma once

#include <string>

class TemplateDialog;

// What a user does to a dialog, done in-process on a dialog that need not
// be shown: each action goes through the control and the event the toolkit
// would send, so the dialog's own handlers run. Used by the dialog tests
// and by PromptScript drivers.
namespace DialogDriver {

// Clicks a button, check box or radio button; false (nothing happens) when
// the control is missing, disabled or hidden, as for a real click.
bool Click(TemplateDialog& dialog, int id);
// Replaces an edit's text the way typing does (text events, upper-casing,
// maximum length); text in UTF-8, as a keyboard gives it, where Text
// answers in the units' code page. False when the edit is missing,
// disabled or read-only.
bool Type(TemplateDialog& dialog, int id, const std::string& text);
// Picks the item at index of a drop-down list, with its selection event.
bool Choose(TemplateDialog& dialog, int id, int index);

std::string Text(const TemplateDialog& dialog, int id);
bool IsEnabled(const TemplateDialog& dialog, int id);
bool IsShown(const TemplateDialog& dialog, int id);
// An edit that cannot be changed (read-only) and is out of the tab order.
bool IsProtected(const TemplateDialog& dialog, int id);
bool IsDefault(const TemplateDialog& dialog, int id);
bool HasFocus(const TemplateDialog& dialog, int id);

} // namespace DialogDriver
