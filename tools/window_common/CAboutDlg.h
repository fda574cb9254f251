#pragma once

#include "TargetInfo.h"
#include "TemplateDialog.h"

#include <functional>
#include <string>
#include <wx/bitmap.h>

namespace window_common {

// The controls of an About box's template that the box fills in.
struct AboutItems {
    int picture;  // the program's picture
    int version;  // "Version: " and the program's version
    int firmware; // what is known of the attached unit's firmware
    int schema;   // and of its configuration schema
};

// What a program's About box differs in.
struct AboutForm {
    DialogTemplate tmpl;
    AboutItems items;
    // Before the firmware text: "Firmware Ver: ", or nothing where the
    // template has a caption of its own.
    std::string firmwareLabel;
    wxBitmap (*picture)();
    std::string version;
};

// A program's About box: the program's picture and version are set when
// the box is built; what is known of the attached unit is read from target
// each time the box opens, so it tells the connection as it is then. In
// demo mode the program shows values of its own, not a unit's: the box says
// "Not Connected" whatever target says.
class CAboutDlg : public TemplateDialog {
public:
    CAboutDlg(wxWindow* parent, const AboutForm& form, const program_common::TargetInfo& target, bool demoMode = false);

    // A click or double click on the picture runs act; the box stays open.
    void OnPictureClicked(const std::function<void()>& act);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange& dx) override;

private:
    AboutItems items_;
    std::string firmwareLabel_;
    std::string version_;
    const program_common::TargetInfo& target_;
    bool demoMode_;
};

} // namespace window_common
