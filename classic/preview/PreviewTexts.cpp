/*
 * Takes an empty answer, or "Title" for a key like "a.b.Title", as untranslated and decodes the
 * English as UTF-8.
 */
#include "classic/preview/PreviewTexts.h"

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

wxString TranslatedOr(const char* key, const char* english) {
    const wxString text = Translation::GetString(key);
    return text.empty() || text == wxString(key).AfterLast('.') ? wxString::FromUTF8(english)
                                                                : text;
}
