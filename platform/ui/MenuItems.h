#pragma once

#include "MenuTemplate.h"

#include <functional>
#include <vector>

class wxMenu;

// Appends template items to a toolkit menu; menuId gives each command
// item's toolkit id (its template id, or one mapped into the toolkit's
// range). Used by the frames' menu bars and the popup menus.
void AppendMenuItems(wxMenu& menu, const std::vector<MenuItemTemplate>& items,
                     const std::function<int(const MenuItemTemplate&)>& menuId);
