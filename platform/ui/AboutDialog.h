#pragma once

#include "TemplateDialog.h"

#include <string>
#include <wx/bitmap.h>

// The controls of an About box's template that the box fills in.
struct AboutItems {
    int picture;  // the program's picture
    int version;  // "Version: " and the program's version
    int firmware; // what is known of the attached unit's firmware
    int schema;   // and of its configuration schema
};

// What an About box says of the attached unit, in the units' code page.
struct AboutTargetTexts {
    std::string firmware;
    std::string schema;
};

// The programs' About boxes: the program's picture and version are set
// when the box is built; the texts on the attached unit are asked of the
// program (TargetTexts) each time the box opens, so they tell the
// connection as it is then. Template, captions and ids are the program's.
class AboutDialog : public TemplateDialog {
public:
    AboutDialog(wxWindow* parent, const DialogTemplate& tmpl, const AboutItems& items, const wxBitmap& picture,
                const std::string& version);

protected:
    virtual AboutTargetTexts TargetTexts() const = 0;

    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange& dx) override;

private:
    AboutItems items_;
    std::string version_;
};
