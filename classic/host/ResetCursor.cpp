#include "classic/host/ResetCursor.h"

#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

void wxResetCursor() {
    if (!wxIsMainThread() || wxTopLevelWindows.empty()) {
        return;
    }
    // Setting a top-level window's cursor again makes the toolkit recompute the
    // one of the window under the pointer and define it for the pointer anew.
    for (wxWindow* window : wxTopLevelWindows) {
        window->GTKUpdateCursor();
    }
    // The host goes on at once: asking the display where the pointer is waits
    // until it has taken the cursor.
    wxGetMousePosition();
}
