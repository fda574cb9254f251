#pragma once

#include <memory>
#include <string>

class wxDialog;
class wxPaintEvent;
class wxPanel;
class wxWindowDisabler;

// The modeless box with a title line and a progress bar that stands alone
// in the middle of the screen while the GUI thread runs a long transfer.
// It shows as soon as it exists and goes with the object. While it lives
// the program's other windows take no input; every change repaints it at
// once by letting the toolkit deliver paint events only, so the blocked
// windows behind it repaint too but nothing the user does runs. Every change is painted:
// the last step before a long wait must not be left unshown. GUI thread
// only.
class ProgressBox {
public:
    explicit ProgressBox(const std::string& title = std::string());
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    // The line above the bar, in the program's own text (UTF-8).
    void SetTitle(const std::string& title);
    void SetRange(int range);
    void SetPosition(int position);
    // A transfer's report: range := total, position := done.
    void Step(int done, int total);
    // Before a message box: the box goes out of the way; input stays off.
    void Hide();

    const std::string& Title() const { return title_; }
    int Range() const { return range_; }
    int Position() const { return position_; }
    bool IsShown() const;
    wxDialog& Window() { return *box_; }
    // Paint events the box has had, and the position the last one drew.
    int Paints() const { return paints_; }
    int PaintedPosition() const { return paintedPosition_; }

private:
    void Repaint();
    void Paint(wxPaintEvent& event);

    wxDialog* box_ = nullptr;
    wxPanel* panel_ = nullptr;
    std::unique_ptr<wxWindowDisabler> disabler_;
    std::string title_;
    int range_ = 100;
    int position_ = 0;
    int paints_ = 0;
    int paintedPosition_ = -1;
};
