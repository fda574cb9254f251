#pragma once

#include <cstdlib>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

// Starts the toolkit once for a benchmark program that builds windows;
// false without a display (run under xvfb-run).
inline bool StartBenchToolkit()
{
    static const bool started = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return false;
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp());
        if (!wxEntryStart(argc, argv))
            return false;
        wxInitAllImageHandlers();
        return true;
    }();
    return started;
}
