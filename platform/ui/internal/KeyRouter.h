#pragma once

#include <functional>
#include <string>
#include <wx/gdicmn.h>

class wxContextMenuEvent;
class wxKeyEvent;
class wxTopLevelWindow;

// The keys a template window handles itself, as the Windows dialog manager
// does: Escape cancels, Enter presses the default button (or reaches OK
// when the window asks for it), and the system menu's About item is
// offered in the context menu, on F1 and on Shift+F10.
class KeyRouter {
public:
    struct Actions {
        std::function<void()> ok;
        std::function<void()> cancel;
        std::function<void()> about;
    };

    KeyRouter(wxTopLevelWindow& host, Actions actions);

    void EnableAboutItem(const std::string& text) { aboutText_ = text; }
    void SetEnterReachesOk(bool on) { enterReachesOk_ = on; }

    void PressHelp();
    void OpenContextMenu(const wxPoint& where);

    void HandleCharHook(wxKeyEvent& event);
    void HandleContextMenu(wxContextMenuEvent& event);

private:
    void HandleEnter();

    wxTopLevelWindow& host_;
    Actions actions_;
    std::string aboutText_;
    bool enterReachesOk_ = false;
};
