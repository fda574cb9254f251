#pragma once

#include "DialogApp.h"

#include <wx/gdicmn.h>

namespace qvdf_config {

class BasicDlg;

// The application object of QVDF-Config: one copy per user and display (a
// second start ends silently), then the main dialog in the layout that
// fits the screen.
class BasicApp : public DialogApp {
public:
    // The name the single-instance guard is known by.
    static constexpr const char* kInstanceName = "Quillon_Tavrel_QVDBasic_Tool";

    // The template for a work area, given the laid-out outer sizes of the
    // large and the small layout: the large one on a work area at least 900
    // pixels high, as long as it fits; otherwise the small one.
    static int ChooseTemplate(const wxRect& workArea, const wxSize& large, const wxSize& small);
    // The template for the work area of the screen the program starts on.
    static int TemplateForScreen();

    BasicApp() : DialogApp("QVDF-Config") {}

protected:
    int RunMainDialog() override;
    void OnTerminationSignal() override;

private:
    BasicDlg* window_ = nullptr;
};

} // namespace qvdf_config
