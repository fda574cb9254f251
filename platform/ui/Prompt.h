#pragma once

#include <string>
#include <wx/gdicmn.h>

class TemplateDialog;
class wxMenu;
class wxWindow;

// The one way the programs talk to the user outside their own windows:
// message boxes, file dialogs, popup menus, modal dialogs and the pauses
// the dialogs make. By default each goes to the desktop; a test installs a
// Prompt::Handler (see PromptScript) that answers instead, so nothing waits
// for a user and an unexpected box fails the test rather than hanging it.
// GUI thread only.
namespace Prompt {

enum class Buttons { Ok, OkCancel, YesNo, RetryCancel };
enum class Icon { None, Error, Warning, Information, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// The answer a box gets when nobody gives one (closing it): Cancel or No.
Answer NegativeAnswer(Buttons buttons);

struct FileRequest {
    bool save = false;
    std::string caption;
    std::string wildcard; // wxWidgets form: "Configuration (*.cfg)|*.cfg"
    std::string defaultName;
};

class Handler {
public:
    virtual ~Handler() = default;
    virtual Answer Message(const std::string& text, Buttons buttons, Icon icon) = 0;
    // True with a path chosen; false when cancelled.
    virtual bool File(const FileRequest& request, std::string& path) = 0;
    // The chosen command id, or -1 (wxID_NONE) when nothing was chosen.
    virtual int Popup(wxWindow& owner, wxMenu& menu, const wxPoint& where) = 0;
    // Runs a built dialog modally; returns its end code.
    virtual int Modal(TemplateDialog& dialog) = 0;
    virtual void Pause(int ms) = 0;
};

// Installs a handler (not owned); null goes back to the desktop's own.
void SetHandler(Handler* handler);
Handler* CurrentHandler();

Answer Message(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);
bool File(const FileRequest& request, std::string& path);
int Popup(wxWindow& owner, wxMenu& menu, const wxPoint& where = wxDefaultPosition);
int RunModal(TemplateDialog& dialog);
// Blocks the GUI thread for ms milliseconds, as the programs' pauses do.
void Pause(int ms);

} // namespace Prompt
