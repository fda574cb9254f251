#pragma once

#include <string>
#include <vector>

// A dialog resource as data: the controls in creation (and tab) order, with
// their ids, captions, styles and geometry in dialog units. TemplateDialog
// builds the window from it; the programs keep their templates next to the
// dialogs that use them.
namespace DialogStyle {
enum : unsigned {
    kDisabled = 1u << 0,
    kHidden = 1u << 1,
    kReadOnly = 1u << 2,  // edit: read-only
    kUpperCase = 1u << 3, // edit: typed letters become upper case
    kNumber = 1u << 4,    // edit: only digits may be typed
    kPassword = 1u << 5,  // edit: typed characters hidden
    kNoTabStop = 1u << 6,
    kRight = 1u << 7,        // static/edit: text right-aligned
    kCenter = 1u << 8,       // static: text centred
    kGroup = 1u << 9,        // radio: first of a group
    kMultiLine = 1u << 10,   // edit / static: several lines
    kSunken = 1u << 11,      // picture: sunken frame
    kSort = 1u << 12,        // drop-down list: items sorted
    kTextLeft = 1u << 13,    // check box: text left of the box
    kDisplayOnly = 1u << 14, // check box: shows the state the program sets; a click leaves it.
                             // edit: a display field: read-only, and it takes no focus (no
                             // caret, not even on a click) and has no place in the tab order
    kNotify = 1u << 15,      // static/picture: reports clicks and double clicks
    kListMode = 1u << 16,    // list view: list (icon) mode instead of report mode
    kGridLines = 1u << 17,   // list view: grid lines in report mode
};
} // namespace DialogStyle

enum class ControlKind {
    Static,
    GroupBox,
    Edit,
    PushButton,
    DefPushButton,
    DropDownList, // the height is the dropped list's; the closed box keeps its natural height
    CheckBox,
    RadioButton,
    ListView,
    Picture,
    Placeholder, // an empty area that the dialog fills in itself
    ProgressBar,
    HorzLine, // separator lines
    VertLine,
    OwnerDrawn, // OwnerDrawnCtrl: the program supplies the drawing
};

// Ids of the two standard buttons, as the templates spell them; the
// builder gives them wxWidgets' own ids (wxID_OK, wxID_CANCEL).
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
// A control without an id (labels, group boxes).
constexpr int kIdStatic = -1;

// Which edges of its window a control keeps its distance to when the
// window is resized: left and right together stretch it, right alone moves
// it along (the same for top and bottom).
namespace Anchor {
enum : unsigned {
    kLeft = 1u << 0,
    kTop = 1u << 1,
    kRight = 1u << 2,
    kBottom = 1u << 3,
    kAll = kLeft | kTop | kRight | kBottom,
};
} // namespace Anchor

struct ControlTemplate {
    ControlKind kind;
    int id;
    std::string caption;
    int x, y, cx, cy; // dialog units
    unsigned style = 0;
    unsigned anchor = Anchor::kLeft | Anchor::kTop;
};

struct DialogTemplate {
    int id;
    std::string caption;
    int cx, cy; // client size, dialog units
    int fontPoints = 8;
    std::vector<ControlTemplate> controls;
    bool minimiseBox = false;
    bool resizable = false;
    // Client size limits of a resizable window, dialog units; 0 is no limit.
    int minCx = 0, minCy = 0, maxCx = 0, maxCy = 0;
};
