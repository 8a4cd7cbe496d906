/*
 * Runs wxWidgets inside the host's process and manages the palette window kept in
 * Palette().window. StartPaletteToolkit must succeed before a window can be made, and
 * StopPaletteToolkit comes after the window is destroyed.
 */
#include "plugin/stenway/src/PaletteToolkit.h"

#include <cstdio>
#include <cstdlib>

#include <wx/init.h>

#include "plugin/stenway/src/AboutBox.h"
#include "plugin/stenway/src/BrushLayers.h"
#include "plugin/stenway/src/PaletteEntry.h"
#include "plugin/stenway/src/Stenway.h"
#include "plugin/stenway/src/StenwayPaletteApp.h"

namespace {

// Null when there is no window, or when the one stored is another kind of PaletteWindow.
Stenway* window() {
    return dynamic_cast<Stenway*>(Palette().window);
}

}  // namespace

bool StartPaletteToolkit() {
    // The application object must be set before wxEntryStart, which would otherwise look for a way
    // to make its own.
    wxApp::SetInstance(new StenwayPaletteApp);
    // wxGTK has no embedded flag: wxEntryStart without wxEntry is the embedded start.
    int argc = 0;
    if (!wxEntryStart(argc, static_cast<char**>(nullptr))) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "Stenway: the window toolkit cannot start on the display \"%s\"\n",
                     display ? display : "");
        return false;
    }
    // wxEntryStart does not call OnInit, so it is called here; a false answer counts as a failed
    // start.
    return wxApp::GetInstance() && wxApp::GetInstance()->CallOnInit();
}

void StopPaletteToolkit() {
    if (wxApp::GetInstance()) {
        // Called by hand because no wxEntry runs that would do it, and before the clean-up that
        // deletes the application object.
        wxApp::GetInstance()->OnExit();
    }
    wxEntryCleanup();
}

void CreatePaletteWindow() {
    PaletteState& s = Palette();
    if (!s.window && !s.windowDisabled && wxApp::GetInstance()) {
        s.window = new Stenway(nullptr, HostOperations(), s.table);
    }
}

void ShowPaletteWindow() {
    CreatePaletteWindow();
    if (Stenway* w = window()) {
        w->Show();
        // Keeps control here while the window is shown, so the host's message ends only
        // afterwards.
        w->RunWhileShown();
    }
}

void DestroyPaletteWindow() {
    if (Stenway* w = window()) {
        // wxWidgets may delete a top-level window later than this call, so the shared pointer is
        // cleared without waiting for it.
        w->Destroy();
    }
    Palette().window = nullptr;
}

void ShowPaletteAbout() {
    if (!wxApp::GetInstance()) {
        return;
    }
    AboutBox about(nullptr, Palette().basic);
    about.ShowModal();
}
