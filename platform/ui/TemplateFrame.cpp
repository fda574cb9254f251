/*
 * Builds a main window from a dialog template and a menu template and runs it in an event loop of
 * its own. The constructor builds the menu bar, replacing menu ids the toolkit cannot take, builds
 * the controls on a panel and sends every menu command to OnCommand under its template id. Run and
 * EndDialog share running_ and the ended state, and EndDialog clears initialised_ so the next Run
 * initialises the window again.
 */
#include "TemplateFrame.h"

#include "MenuItems.h"

#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/panel.h>

TemplateFrame::TemplateFrame(const DialogTemplate& tmpl, const MenuTemplate& menu)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(tmpl.caption), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | (tmpl.resizable ? wxRESIZE_BORDER : 0)),
      TemplateWindow(static_cast<wxTopLevelWindow&>(*this), tmpl)
{
    auto* bar = new wxMenuBar;
    for (const MenuItemTemplate& popup : menu.popups) {
        auto* sub = new wxMenu;
        // Every item id goes through MenuToolkitId, so the bar holds toolkit ids and both maps are
        // filled while it is built.
        AppendMenuItems(*sub, popup.items, [this](const MenuItemTemplate& item) { return MenuToolkitId(item.id); });
        bar->Append(sub, wxString::FromUTF8(popup.caption));
    }
    SetMenuBar(bar);
    // A panel gives the controls the dialog background and keyboard moves.
    panel_ = new wxPanel(this, wxID_ANY);
    panel_->SetFont(GetFont());
    BuildControls(*panel_);
    // Done after BuildControls, which sizes the host to the controls, so that the panel fills the
    // client area that results.
    panel_->SetSize(GetClientSize());

    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        // The toolkit flips a check item itself; the program decides.
        if (wxMenuItem* item = MenuItem(event.GetId()); item && item->IsCheckable())
            item->Check(!event.IsChecked());
        OnCommand(MenuTemplateId(event.GetId()));
    });
}

void TemplateFrame::EndDialog(int result)
{
    SetEnded(true, result);
    // Lets the init-dialog handler run OnInitDialog again on the next Run.
    initialised_ = false;
    // Outside Run, the window is only marked ended and keeps showing, so a test can build it and
    // call EndDialog without any loop.
    if (running_) {
        Hide();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->Exit(result);
    }
}

int TemplateFrame::Run()
{
    SetEnded(false, 0);
    running_ = true;
    Show();
    InitDialog();
    wxGUIEventLoop loop;
    // OnInitDialog may already have ended the window, and then the loop is never entered.
    if (!Ended())
        loop.Run();
    running_ = false;
    return Result();
}

int TemplateFrame::MenuToolkitId(int templateId)
{
    // Resource ids from 0x8000 up are common; the toolkit takes ids below
    // 0x7FFF only, so those get an id of its own automatic range.
    if (templateId >= 0 && templateId < 0x7FFF)
        return templateId;
    auto known = toToolkit_.find(templateId);
    if (known != toToolkit_.end())
        return known->second;
    int id = wxWindow::NewControlId();
    toToolkit_[templateId] = id;
    toTemplate_[id] = templateId;
    return id;
}

int TemplateFrame::MenuTemplateId(int toolkitId) const
{
    auto known = toTemplate_.find(toolkitId);
    return known == toTemplate_.end() ? toolkitId : known->second;
}

wxMenuItem* TemplateFrame::MenuItem(int id) const
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return nullptr;
    auto known = toToolkit_.find(id);
    // A template id that was remapped is looked up by its toolkit id; any other id is used as
    // given.
    return bar->FindItem(known == toToolkit_.end() ? id : known->second);
}

bool TemplateFrame::CheckMenuItem(int id, bool check)
{
    wxMenuItem* item = MenuItem(id);
    if (!item || !item->IsCheckable())
        return false;
    item->Check(check);
    return true;
}

bool TemplateFrame::IsMenuItemChecked(int id) const
{
    wxMenuItem* item = MenuItem(id);
    return item && item->IsCheckable() && item->IsChecked();
}

bool TemplateFrame::EnableMenuItem(int id, bool enable)
{
    wxMenuItem* item = MenuItem(id);
    if (!item)
        return false;
    item->Enable(enable);
    return true;
}

bool TemplateFrame::IsMenuItemEnabled(int id) const
{
    wxMenuItem* item = MenuItem(id);
    return item && item->IsEnabled();
}

bool TemplateFrame::ChooseMenuItem(int id)
{
    wxMenuItem* item = MenuItem(id);
    if (!item || !item->IsEnabled())
        return false;
    wxCommandEvent event(wxEVT_MENU, item->GetId());
    event.SetEventObject(this);
    // The handler bound in the constructor flips the mark back, so choosing an item leaves its
    // check mark as a click does.
    if (item->IsCheckable()) {
        // As the toolkit does before it sends the command.
        item->Check(!item->IsChecked());
        event.SetInt(item->IsChecked());
    }
    ProcessWindowEvent(event);
    return true;
}

void TemplateFrame::OnCommand(int) {}
