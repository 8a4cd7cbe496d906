/*
 * Formats a one-line picture description, adding the closing parenthesis after the optional parts.
 */
#include "classic/panels/PictureInfo.h"

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

wxString PrepareFileInfo(const wxString& iso, const wxString& model, const wxSize& size) {
    if (iso.empty() && model.empty()) {
        return wxString::Format("(%d x %d)", size.x, size.y);
    }
    // 6000 x 4000 gives 24000000 / 1e6, printed as 24.0; multiplying as doubles avoids integer
    // overflow.
    wxString info = wxString::Format("(%.1f", double(size.x) * double(size.y) / 1e6) +
                    Translation::GetString("@CommonCtrl.Common.MPixAbbrev");
    if (!iso.empty()) {
        info += ", " + Translation::GetString("@CommonCtrl.Common.ISO") + " " + iso;
    }
    if (!model.empty()) {
        info += ", " + model;
    }
    return info + ")";
}
