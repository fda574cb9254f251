#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>

class wxWindow;

// Dialog units to pixels the way a dialog template is laid out: one
// horizontal unit is a quarter of the font's average character width, one
// vertical unit an eighth of its height. SetScale stretches the result
// when the toolkit's controls need more room than the template gives
// (GTK's entries and buttons are taller than Windows' at the same font).
class DialogUnits {
public:
    DialogUnits() = default;
    DialogUnits(double baseX, double baseY) : baseX_(baseX), baseY_(baseY) {}

    // Base units of the font as measured on the window.
    static DialogUnits ForFont(wxWindow& window, const wxFont& font);

    double BaseX() const { return baseX_; }
    double BaseY() const { return baseY_; }
    void SetScale(double x, double y)
    {
        scaleX_ = x;
        scaleY_ = y;
    }

    int X(int units) const;
    int Y(int units) const;
    // The fewest vertical units that hold this many pixels.
    int UnitsY(int pixels) const;
    wxRect Rect(int x, int y, int cx, int cy) const;

private:
    double baseX_ = 6.0;
    double baseY_ = 13.0;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
};
