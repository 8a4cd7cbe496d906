#include "plugin/stenway/src/PaletteText.h"

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

wxString PaletteText(const std::string& key, const char* fallback) {
    const wxString name = wxString::FromUTF8(key);
    const wxString found = Translation::GetString(name);
    return found.empty() || found == name ? wxString::FromUTF8(fallback) : found;
}
