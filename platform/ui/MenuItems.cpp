/*
 * Turns template items into toolkit menu entries, recursing into popups so nested menus keep their
 * order. menuId is called once for each command item, in document order, and never for separators
 * or popups; PopupMenu relies on that order to map toolkit ids back.
 */
#include "MenuItems.h"

#include <wx/menu.h>

void AppendMenuItems(wxMenu& menu, const std::vector<MenuItemTemplate>& items,
                     const std::function<int(const MenuItemTemplate&)>& menuId)
{
    for (const MenuItemTemplate& item : items) {
        wxString caption = wxString::FromUTF8(item.caption);
        switch (item.kind) {
        case MenuItemTemplate::Kind::Separator:
            menu.AppendSeparator();
            break;
        case MenuItemTemplate::Kind::Popup: {
            auto* sub = new wxMenu;
            AppendMenuItems(*sub, item.items, menuId);
            menu.AppendSubMenu(sub, caption);
            break;
        }
        case MenuItemTemplate::Kind::Command: {
            // kChecked alone also makes the item checkable, so a template never needs both flags.
            bool checkable = item.style & (MenuStyle::kCheckable | MenuStyle::kChecked);
            wxMenuItem* added = menu.Append(menuId(item), caption, wxString(),
                                            checkable ? wxITEM_CHECK : wxITEM_NORMAL);
            if (checkable)
                added->Check(item.style & MenuStyle::kChecked);
            if (item.style & MenuStyle::kDisabled)
                added->Enable(false);
            break;
        }
        }
    }
}
