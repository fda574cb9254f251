#pragma once

#include <string>
#include <vector>

// A menu resource as data: the menu bar's popups, each with its items in
// order. Captions use '&' for the mnemonic and "\t" before an accelerator
// text, as the resources spell them.
namespace MenuStyle {
enum : unsigned {
    kCheckable = 1u << 0, // the item can carry a check mark
    kChecked = 1u << 1,   // ... and starts with it
    kDisabled = 1u << 2,
};
} // namespace MenuStyle

struct MenuItemTemplate {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    int id = 0;
    std::string caption;
    unsigned style = 0;
    std::vector<MenuItemTemplate> items; // of a popup

    static MenuItemTemplate Command(int id, std::string caption, unsigned style = 0)
    {
        return {Kind::Command, id, std::move(caption), style, {}};
    }
    static MenuItemTemplate Separator() { return {Kind::Separator, 0, std::string(), 0, {}}; }
    static MenuItemTemplate Popup(std::string caption, std::vector<MenuItemTemplate> items)
    {
        return {Kind::Popup, 0, std::move(caption), 0, std::move(items)};
    }
};

struct MenuTemplate {
    int id;
    std::vector<MenuItemTemplate> popups; // the menu bar, left to right
};
