/*
 * Builds a caption-only dialog holding one panel that the object paints itself, and disables every
 * other window while it lives. Each setter stores its value and calls Repaint, which forces an
 * immediate paint by yielding to UI events only. Paint reads title_, range_ and position_ and
 * records paints_ and paintedPosition_ for checks.
 */
#include "ProgressBox.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace {

// Client area in character cells: room for a title line and the bar.
constexpr int kWidthChars = 42;
// The title sits half a line down; the bar starts two lines down and is one and a half lines tall,
// so four lines leave half a line below it.
constexpr int kHeightLines = 4;

} // namespace

ProgressBox::ProgressBox(const std::string& title) : title_(title)
{
    box_ = new wxDialog(nullptr, wxID_ANY, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxDefaultPosition,
                        wxDefaultSize, wxCAPTION);
    panel_ = new wxPanel(box_, wxID_ANY);
    panel_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    panel_->Bind(wxEVT_PAINT, &ProgressBox::Paint, this);
    int cw = panel_->GetCharWidth(), ch = panel_->GetCharHeight();
    panel_->SetMinSize(wxSize(kWidthChars * cw, kHeightLines * ch));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel_, 1, wxEXPAND);
    box_->SetSizerAndFit(sizer);
    box_->CentreOnScreen();
    box_->Show();
    // Created after Show, so the box itself stays enabled while every other window is disabled.
    disabler_ = std::make_unique<wxWindowDisabler>(box_);
    Repaint();
}

ProgressBox::~ProgressBox()
{
    // Other windows are enabled again before the box is hidden.
    disabler_.reset();
    // The window goes at the next idle time; its paints must not reach this
    // object after it has gone.
    panel_->Unbind(wxEVT_PAINT, &ProgressBox::Paint, this);
    box_->Hide();
    box_->Destroy();
}

void ProgressBox::SetTitle(const std::string& title)
{
    title_ = title;
    Repaint();
}

void ProgressBox::SetRange(int range)
{
    range_ = std::max(range, 0);
    Repaint();
}

void ProgressBox::SetPosition(int position)
{
    position_ = position;
    Repaint();
}

void ProgressBox::Step(int done, int total)
{
    range_ = std::max(total, 0);
    position_ = done;
    Repaint();
}

void ProgressBox::Hide() { box_->Hide(); }

bool ProgressBox::IsShown() const { return box_->IsShown(); }

void ProgressBox::Repaint()
{
    // A box hidden by Hide is not painted.
    if (!box_->IsShown())
        return;
    panel_->Refresh();
    panel_->Update();
    // Paint events only: a click or a key meant for a blocked window stays
    // queued until the transfer is over.
    wxEventLoopGuarantor loop;
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
        active->YieldFor(wxEVT_CATEGORY_UI);
}

void ProgressBox::Paint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(panel_);
    wxSize size = panel_->GetClientSize();
    int ch = panel_->GetCharHeight(), cw = panel_->GetCharWidth();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    dc.SetFont(panel_->GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.DrawText(wxString::FromUTF8(title_), cw, ch / 2);

    wxRect bar(cw, ch * 2, size.x - 2 * cw, ch + ch / 2);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(bar);
    // The position is clamped to 0..range_: e.g. range 200, position 50 and an inner bar 300 px
    // wide fill 75 px. A range of 0 draws an empty bar.
    int clamped = std::clamp(position_, 0, range_);
    if (range_ > 0 && clamped > 0) {
        wxRect done = bar.Deflate(2);
        done.width = int(double(done.width) * clamped / range_);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.DrawRectangle(done);
    }
    ++paints_;
    paintedPosition_ = position_;
}
