/*
 * Chooses the main dialog's layout for the screen and runs it, once per user and display. window_
 * points at the running dialog only while RunMainWindow runs, so a termination signal can shut it
 * down and does nothing outside that window.
 */
#include "BasicApp.h"

#include "BasicDlg.h"
#include "BasicDlgIds.h"
#include "BasicDlgTemplate.h"
#include "DesktopStyle.h"
#include "SingleInstance.h"

namespace qvdf_config {

namespace {

constexpr int kLargeWorkAreaHeight = 900;

bool Fits(const wxSize& size, const wxRect& area) { return size.x <= area.width && size.y <= area.height; }

// A frame's decorations around the client area, as the desktop adds them.
constexpr int kFrameAllowance = 40;

// Only the height grows, by kFrameAllowance.
wxSize Outer(const wxSize& client) { return wxSize(client.x, client.y + kFrameAllowance); }

} // namespace

int BasicApp::ChooseTemplate(const wxRect& workArea, const wxSize& large, const wxSize& small)
{
    using namespace BasicDlgIds;
    // If the large layout does not fit, the small one is chosen. If only the large one fits, the
    // large one is chosen. If both fit, the large one is chosen only when the work area is at
    // least 900 high: 1040 gives large, 860 gives small.
    const bool largeFits = Fits(large, workArea);
    if (!largeFits)
        return kSmallTemplate;
    if (!Fits(small, workArea))
        return kLargeTemplate;
    return workArea.height >= kLargeWorkAreaHeight ? kLargeTemplate : kSmallTemplate;
}

int BasicApp::TemplateForScreen()
{
    return ChooseTemplate(DesktopStyle::WorkArea(),
                          Outer(TemplateDialog::LaidOutSize(BasicDlgTemplate(BasicDlgIds::kLargeTemplate))),
                          Outer(TemplateDialog::LaidOutSize(BasicDlgTemplate(BasicDlgIds::kSmallTemplate))));
}

int BasicApp::RunMainDialog()
{
    SingleInstance guard(kInstanceName);
    // A second start returns 0 without showing anything.
    if (guard.HeldElsewhere())
        return 0;

    BasicDlg dialog(nullptr, TemplateForScreen());
    window_ = &dialog;
    RunMainWindow(dialog);
    // Cleared before the dialog goes out of scope, so a late signal finds no dangling window.
    window_ = nullptr;
    return 0;
}

void BasicApp::OnTerminationSignal()
{
    if (window_)
        window_->ShutDown();
}

} // namespace qvdf_config
