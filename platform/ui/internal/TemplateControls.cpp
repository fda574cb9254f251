/*
 * Makes the template's controls in template order and indexes those with an id by window id.
 * Destroy empties both, so Build can run again.
 */
#include "TemplateControls.h"

#include "ControlFactory.h"
#include "DialogTemplate.h"

#include <wx/defs.h>
#include <wx/window.h>

int TemplateControls::WindowId(int templateId)
{
    if (templateId == kIdOk)
        return wxID_OK;
    if (templateId == kIdCancel)
        return wxID_CANCEL;
    return templateId;
}

void TemplateControls::Build(wxWindow& parent, const DialogTemplate& tmpl)
{
    for (const ControlTemplate& c : tmpl.controls) {
        // Controls without an id get wxID_ANY and are not indexed, so any number may share that
        // template id. Their base rectangle stays empty until the layout sets it.
        wxWindow* window = ControlFactory::Create(parent, c, c.id == kIdStatic ? wxID_ANY : WindowId(c.id));
        built_.push_back({&c, window, wxRect()});
        if (c.id != kIdStatic)
            byId_[WindowId(c.id)] = window;
    }
}

void TemplateControls::Destroy()
{
    for (const Control& c : built_)
        c.window->Destroy();
    built_.clear();
    byId_.clear();
}

wxWindow* TemplateControls::Find(int windowId) const
{
    auto it = byId_.find(windowId);
    return it == byId_.end() ? nullptr : it->second;
}
