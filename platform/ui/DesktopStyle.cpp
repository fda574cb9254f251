#include "DesktopStyle.h"

#include <dlfcn.h>
#include <wx/window.h>

namespace DesktopStyle {
namespace {

// GTK's own header is not part of the build (wxWidgets hides it), so the
// four calls needed are looked up in the already loaded GTK library.
using CssProviderNew = void* (*)();
using CssProviderLoad = int (*)(void* provider, const char* data, long length, void** error);
using ScreenDefault = void* (*)();
using AddProviderForScreen = void (*)(void* screen, void* provider, unsigned priority);
constexpr unsigned kPriorityApplication = 600;

const char kCss[] = "entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; padding-left: 4px; padding-right: 4px; }\n"
                    "button { min-height: 0; min-width: 0; padding: 1px 6px; }\n"
                    "combobox button { padding-top: 0; padding-bottom: 0; }\n"
                    "combobox box { min-height: 0; }\n";

using WidgetRealize = void (*)(void* widget);
using PreferredSize = void (*)(void* widget, int* minimum, int* natural);
using SetDirection = void (*)(void* widget, int direction);
constexpr int kRightToLeft = 2;

} // namespace

void Realize(wxWindow& window)
{
    static auto realize = reinterpret_cast<WidgetRealize>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    void* widget = window.GetHandle();
    if (!realize || !widget)
        return;
    realize(widget);
    window.InvalidateBestSize();
    for (wxWindow* child : window.GetChildren())
        child->InvalidateBestSize();
}

void PutTextLeft(wxWindow& checkBox)
{
    static auto setDirection = reinterpret_cast<SetDirection>(dlsym(RTLD_DEFAULT, "gtk_widget_set_direction"));
    void* widget = checkBox.GetHandle();
    if (setDirection && widget)
        setDirection(widget, kRightToLeft);
}

wxSize MinimumSize(wxWindow& window)
{
    static auto width = reinterpret_cast<PreferredSize>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    static auto height = reinterpret_cast<PreferredSize>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
    void* widget = window.GetHandle();
    if (!width || !height || !widget)
        return window.GetBestSize();
    int minWidth = 0, minHeight = 0, natural = 0;
    width(widget, &minWidth, &natural);
    height(widget, &minHeight, &natural);
    return wxSize(minWidth, minHeight);
}

void Apply()
{
    static bool applied = false;
    if (applied)
        return;
    auto providerNew = reinterpret_cast<CssProviderNew>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
    auto providerLoad = reinterpret_cast<CssProviderLoad>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
    auto screenDefault = reinterpret_cast<ScreenDefault>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    auto addProvider =
        reinterpret_cast<AddProviderForScreen>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
    if (!providerNew || !providerLoad || !screenDefault || !addProvider)
        return;
    void* screen = screenDefault();
    void* provider = providerNew();
    if (!screen || !provider)
        return;
    if (!providerLoad(provider, kCss, -1, nullptr))
        return;
    addProvider(screen, provider, kPriorityApplication);
    applied = true;
}

} // namespace DesktopStyle
