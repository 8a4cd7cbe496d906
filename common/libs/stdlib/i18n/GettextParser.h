#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace i18n {

// The translations of one language, read from a gettext ".po" catalogue, with
// the table of the languages the products offer.
class GettextParser {
public:
    typedef lumo::text::FastString<char> String;
    // (context, text); entries without a context have the empty one.
    typedef std::pair<String, String> Key;
    typedef std::map<Key, std::vector<String>> Catalogue;

    // Catalogues above this size are refused.
    static const int64_t kMaxFileSize = 5 * 1024 * 1024;

    GettextParser() = default;
    GettextParser(const GettextParser&) = delete;
    GettextParser& operator=(const GettextParser&) = delete;

    void setTranslationFolder(const String& folder);
    void clearTranslations();
    // Reads FOLDER/lng/CODE.po; a missing file leaves the catalogue as it was.
    void loadLanguage(const String& code);

    String translate(const String& context, const String& text) const;
    String translatePlural(const String& singular, const String& plural, uint64_t count) const;
    void addTranslation(const String& text, const String& context, const String& translation);

    const String& currentLanguage() const { return _language; }
    std::vector<String> availableLanguages() const;
    String languageCode(const String& name) const;
    String languageName(const String& code) const;

    // The form that `count` takes in a language: 0 for the singular.
    static size_t pluralForm(const String& language, uint64_t count);
    // Adds the entries of a catalogue text of `size` bytes; an entry already present wins.
    static void parseCatalogue(const char* text, size_t size, Catalogue& catalogue);

private:
    void readCatalogue(const String& path, Catalogue& catalogue) const;

    String _language;
    String _folder;
    Catalogue _catalogue;
    std::map<String, String> _codeByName;
    std::map<String, String> _nameByCode;
};

}  // namespace i18n
}  // namespace lumo
