/*
 * Walks up the parent chain no further than the first top-level window, whose own colour still
 * counts.
 */
#include "classic/controls/Background.h"

wxColour ExplicitBackground(const wxWindow* first, const wxWindow* own) {
    for (const wxWindow* w = first; w != nullptr; w = w->GetParent()) {
        if (w->UseBgCol()) {
            return w->GetBackgroundColour();
        }
        if (w->IsTopLevel()) {
            break;
        }
    }
    return own->GetBackgroundColour();
}
