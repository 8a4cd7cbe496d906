/*
 * Starts from the given font, or the system's GUI font when that is invalid, and applies the first
 * installed face and the optional height.
 */
#include "classic/controls/ArialFont.h"

#include <wx/fontenum.h>
#include <wx/settings.h>

wxFont ArialFont(const wxFont& font, int pixelHeight) {
    wxFont result = font.IsOk() ? font : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    for (const char* face : {"Arial", "Liberation Sans"}) {
        if (wxFontEnumerator::IsValidFacename(face)) {
            result.SetFaceName(face);
            break;
        }
    }
    if (pixelHeight > 0) {
        result.SetPixelSize(wxSize(0, pixelHeight));
    }
    return result;
}
