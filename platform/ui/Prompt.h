#pragma once

#include "MenuTemplate.h"

#include <string>
#include <vector>
#include <wx/gdicmn.h>

class TemplateDialog;
class wxMenu;
class wxWindow;

// The one way the programs talk to the user outside their own windows:
// message boxes, file dialogs, popup menus, modal dialogs, beeps and the
// pauses the dialogs make. By default each goes to the desktop; a box or a
// file dialog belongs to the window the user is in (the innermost modal
// dialog, else the active window) and leaves the windows stacked as they
// were. A test installs a Prompt::Handler (see PromptScript) that answers
// instead, so nothing waits for a user and an unexpected box fails the
// test rather than hanging it.
// GUI thread only.
namespace Prompt {

enum class Buttons { Ok, OkCancel, YesNo, RetryCancel };
enum class Icon { None, Error, Warning, Information, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry };
// The button Enter presses: the first (OK, Yes, Retry) or the second
// (Cancel, No), as a question that risks data asks.
enum class DefaultButton { First, Second };

// The answer a box gets when nobody gives one (closing it): Cancel or No.
Answer NegativeAnswer(Buttons buttons);

struct FileRequest {
    bool save = false;
    std::string caption;
    std::string wildcard; // wxWidgets form: "Configuration (*.cfg)|*.cfg"
    std::string defaultName;
    // Added to a typed name that has no extension ("csv", "qvd.cfg").
    std::string defaultExtension;
    // The folder the dialog opens in; empty for the toolkit's choice.
    std::string folder;
};

class Handler {
public:
    virtual ~Handler() = default;
    virtual Answer Message(const std::string& text, Buttons buttons, Icon icon, DefaultButton defaultButton) = 0;
    // True with a path chosen; false when cancelled.
    virtual bool File(const FileRequest& request, std::string& path) = 0;
    // The chosen command id, or -1 (wxID_NONE) when nothing was chosen.
    virtual int Popup(wxWindow& owner, wxMenu& menu, const wxPoint& where) = 0;
    // Runs a built dialog modally; returns its end code.
    virtual int Modal(TemplateDialog& dialog) = 0;
    virtual void Pause(int ms) = 0;
    virtual void Beep(int hz, int ms) = 0;
};

// Installs a handler (not owned); null goes back to the desktop's own.
void SetHandler(Handler* handler);
Handler* CurrentHandler();

Answer Message(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
               DefaultButton defaultButton = DefaultButton::First);
bool File(const FileRequest& request, std::string& path);
int Popup(wxWindow& owner, wxMenu& menu, const wxPoint& where = wxDefaultPosition);
// A popup menu made from template items, shown through Popup. Their ids may
// lie above the toolkit's menu id range (32767), as resource command ids
// do. The chosen item's template id, or -1 when nothing was chosen.
int PopupMenu(wxWindow& owner, const std::vector<MenuItemTemplate>& items, const wxPoint& where = wxDefaultPosition);
int RunModal(TemplateDialog& dialog);
// Blocks the GUI thread for ms milliseconds, as the programs' pauses do.
void Pause(int ms);
// A short tone of the given pitch; the desktop has no tone of its own
// pitch, so it rings the bell.
void Beep(int hz = 800, int ms = 50);
// The chosen path with the request's default extension added when the
// file name has none of its own (as the Windows file dialog does).
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

} // namespace Prompt
