#pragma once

#include <map>
#include <vector>
#include <wx/gdicmn.h>

struct ControlTemplate;
struct DialogTemplate;
class wxWindow;

// The controls made from a dialog template, in template order (which is
// the tab order), each with the rectangle it was laid out to for the
// template's own size; those with an id can be found by their window id.
class TemplateControls {
public:
    struct Control {
        const ControlTemplate* control;
        wxWindow* window;
        wxRect base;
    };

    // The standard buttons' template ids become the toolkit's own ids.
    static int WindowId(int templateId);

    // Makes every control of the template on parent; the template must
    // outlive the controls.
    void Build(wxWindow& parent, const DialogTemplate& tmpl);
    // Destroys every control, for a build anew.
    void Destroy();

    // Null when the template has no control with this window id.
    wxWindow* Find(int windowId) const;
    std::vector<Control>& All() { return built_; }
    const std::vector<Control>& All() const { return built_; }

private:
    std::vector<Control> built_;
    std::map<int, wxWindow*> byId_;
};
