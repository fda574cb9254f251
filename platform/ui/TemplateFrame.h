#pragma once

#include "MenuTemplate.h"
#include "TemplateWindow.h"

#include <map>
#include <wx/frame.h>

class wxMenu;
class wxMenuItem;
class wxPanel;

// A main window with a menu bar: its controls are built from a dialog
// template (see TemplateWindow), its menu bar from a menu template. A menu
// command reaches OnCommand(id); check marks change only when the window
// sets them, as with the class library the programs were written for.
// Run() shows it and returns when EndDialog is called (OnOK, OnCancel,
// the close box); built without being run it can be driven by tests.
class TemplateFrame : public wxFrame, public TemplateWindow {
public:
    using TemplateWindow::kAboutCommand;

    TemplateFrame(const DialogTemplate& tmpl, const MenuTemplate& menu);

    void EndDialog(int result) override;
    // Shows the window and runs the event loop until it ends; its result.
    int Run();

    // False when the menu has no such item.
    bool CheckMenuItem(int id, bool check);
    bool IsMenuItemChecked(int id) const;
    bool EnableMenuItem(int id, bool enable);
    bool IsMenuItemEnabled(int id) const;
    // Chooses a menu item as the user does; false (nothing happens) when
    // the item is missing or disabled.
    bool ChooseMenuItem(int id);

protected:
    using TemplateWindow::OnInitDialog;
    virtual void OnCommand(int id);

private:
    wxMenuItem* MenuItem(int id) const;
    // Menu template ids to the toolkit's and back.
    int MenuToolkitId(int templateId);
    int MenuTemplateId(int toolkitId) const;

    std::map<int, int> toToolkit_, toTemplate_;

    wxPanel* panel_ = nullptr;
    bool running_ = false;
};
