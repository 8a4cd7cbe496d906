#include "plugin/stenway/src/PaletteText.h"

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

wxString PaletteText(const std::string& key, const char* fallback) {
    const wxString name = wxString::FromUTF8(key);
    const wxString found = Translation::GetString(name);
    // Without an entry the table answers the key or its last part.
    const bool missing = found.empty() || found == name || name.EndsWith("." + found);
    return missing ? wxString::FromUTF8(fallback) : found;
}
