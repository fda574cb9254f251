/*
 * Routes the program's message boxes, file choosers, popup menus, modal runs, pauses and beeps
 * through one Handler: the one set by SetHandler, or else a desktop one built on toolkit dialogs.
 * The desktop handler gives each box an owner through Owner. Owner relies on a modal-dialog hook,
 * registered on first use, to find the innermost running modal dialog. PopupMenu maps template ids
 * to toolkit ids and back around the handler's Popup.
 */
#include "Prompt.h"

#include "MenuItems.h"
#include "TemplateDialog.h"

#include <algorithm>
#include <vector>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace Prompt {
namespace {

// The modal dialogs running now, innermost last: every modal run of the
// toolkit passes the hook.
class ModalDialogs : public wxModalDialogHook {
public:
    ModalDialogs() { Register(); }

    wxWindow* Innermost() const
    {
        // Searches from the newest and skips dialogs already hidden or being torn down, so a
        // dialog on its way out is not picked as an owner.
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if ((*it)->IsShown() && !(*it)->IsBeingDeleted())
                return *it;
        return nullptr;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        open_.push_back(dialog);
        // wxID_NONE lets the dialog run normally.
        return wxID_NONE;
    }
    // Removes the dialog wherever it sits in the list, not only at the end.
    void Exit(wxDialog* dialog) override { open_.erase(std::remove(open_.begin(), open_.end(), dialog), open_.end()); }

private:
    std::vector<wxDialog*> open_;
};

ModalDialogs& Modals()
{
    static ModalDialogs modals;
    return modals;
}

// The window a box belongs to, as on Windows: the modal dialog the user is
// in, else the active window, else the main window. Closing the box brings
// its owner to the front, so a box given the main window while a modal
// dialog runs would leave the main window above that dialog.
wxWindow* Owner()
{
    if (wxWindow* modal = Modals().Innermost())
        return modal;
    if (wxWindow* active = wxGetActiveWindow())
        return wxGetTopLevelParent(active);
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

class DesktopHandler : public Handler {
public:
    Answer Message(const std::string& text, Buttons buttons, Icon icon, DefaultButton defaultButton) override
    {
        long style = wxCENTRE;
        switch (buttons) {
        case Buttons::Ok:
            style |= wxOK;
            break;
        case Buttons::OkCancel:
        case Buttons::RetryCancel:
            style |= wxOK | wxCANCEL;
            break;
        case Buttons::YesNo:
            style |= wxYES_NO;
            break;
        }
        switch (icon) {
        case Icon::None:
            style |= wxICON_NONE;
            break;
        case Icon::Error:
            style |= wxICON_ERROR;
            break;
        case Icon::Warning:
            style |= wxICON_WARNING;
            break;
        case Icon::Information:
            style |= wxICON_INFORMATION;
            break;
        case Icon::Question:
            style |= wxICON_QUESTION;
            break;
        }
        // A second default button means No for Yes/No and Cancel for OK/Cancel and Retry/Cancel; a
        // lone OK has no second button.
        if (defaultButton == DefaultButton::Second && buttons != Buttons::Ok)
            style |= buttons == Buttons::YesNo ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
        wxString caption = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
        wxMessageDialog box(Owner(), wxString::FromUTF8(text), caption, style);
        // Retry/Cancel is an OK/Cancel box with the OK button relabelled, so wxID_OK below means
        // Retry.
        if (buttons == Buttons::RetryCancel)
            box.SetOKCancelLabels("&Retry", "&Cancel");
        switch (box.ShowModal()) {
        case wxID_OK:
            return buttons == Buttons::RetryCancel ? Answer::Retry : Answer::Ok;
        case wxID_YES:
            return Answer::Yes;
        case wxID_NO:
            return Answer::No;
        // Cancel, or a box closed any other way, gives the buttons' negative answer.
        default:
            return NegativeAnswer(buttons);
        }
    }

    bool File(const FileRequest& request, std::string& path) override
    {
        // Saving asks before it overwrites a file; opening accepts only a file that exists.
        long style = request.save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        wxFileDialog dialog(Owner(), wxString::FromUTF8(request.caption), wxString::FromUTF8(request.folder),
                            wxString::FromUTF8(request.defaultName), wxString::FromUTF8(request.wildcard), style);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // The extension is added only when the chosen name has none.
        path = WithDefaultExtension(dialog.GetPath().utf8_string(), request.defaultExtension);
        return true;
    }

    int Popup(wxWindow& owner, wxMenu& menu, const wxPoint& where) override
    {
        return owner.GetPopupMenuSelectionFromUser(menu, where);
    }

    int Modal(TemplateDialog& dialog) override { return dialog.ShowModal(); }

    void Pause(int ms) override { wxMilliSleep(ms); }

    // Pitch and length are ignored; the system bell rings.
    void Beep(int, int) override { wxBell(); }
};

DesktopHandler& Desktop()
{
    static DesktopHandler handler;
    return handler;
}

Handler* g_handler = nullptr;

} // namespace

Answer NegativeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void SetHandler(Handler* handler) { g_handler = handler; }

// With no handler set, the desktop one answers.
Handler* CurrentHandler() { return g_handler ? g_handler : &Desktop(); }

Answer Message(const std::string& text, Buttons buttons, Icon icon, DefaultButton defaultButton)
{
    return CurrentHandler()->Message(text, buttons, icon, defaultButton);
}

bool File(const FileRequest& request, std::string& path) { return CurrentHandler()->File(request, path); }

int Popup(wxWindow& owner, wxMenu& menu, const wxPoint& where) { return CurrentHandler()->Popup(owner, menu, where); }

int PopupMenu(wxWindow& owner, const std::vector<MenuItemTemplate>& items, const wxPoint& where)
{
    // The menu gets ids of its own, in the toolkit's range; ids[k] is the
    // template id behind menu id kFirstMenuId + k.
    constexpr int kFirstMenuId = wxID_HIGHEST + 1;
    wxMenu menu;
    std::vector<int> ids;
    // E.g. command 40, a separator, then command 7: they get menu ids kFirstMenuId and
    // kFirstMenuId + 1 and ids = {40, 7}, so choosing the second returns 7.
    AppendMenuItems(menu, items, [&ids](const MenuItemTemplate& item) {
        ids.push_back(item.id);
        return kFirstMenuId + int(ids.size()) - 1;
    });
    const int chosen = Popup(owner, menu, where) - kFirstMenuId;
    // When nothing is chosen the toolkit returns its negative wxID_NONE, the index falls below 0,
    // and -1 is returned.
    return chosen >= 0 && chosen < int(ids.size()) ? ids[chosen] : -1;
}

int RunModal(TemplateDialog& dialog)
{
    // Known before the dialog runs, so that its boxes find it.
    Modals();
    return CurrentHandler()->Modal(dialog);
}

void Pause(int ms) { CurrentHandler()->Pause(ms); }

void Beep(int hz, int ms) { CurrentHandler()->Beep(hz, ms); }

// Looks only at the text after the last '/': 'logs/run' with 'txt' gives 'logs/run.txt',
// 'v1.2/run' also gains it, while 'logs/run.csv' and 'logs/' stay as they are.
std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty() || path.empty())
        return path;
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.') != std::string::npos)
        return path;
    return path + "." + extension;
}

} // namespace Prompt
