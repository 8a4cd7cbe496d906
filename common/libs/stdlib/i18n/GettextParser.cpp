/*
 * Turns ".po" text into a map from (context, text) to translated forms and answers lookups from
 * it. loadLanguage builds the path, readCatalogue loads the file into a buffer, and parseCatalogue
 * splits that into lines and collects entries through readField and appendQuoted; the filled map
 * then replaces the old one. Lookups fall back to the caller's own text when there is no
 * translation. setTranslationFolder should come first, since it sets the folder and fills both
 * language tables.
 */
#include "common/libs/stdlib/i18n/GettextParser.h"

#include <cstring>
#include <memory>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"

namespace lumo {
namespace i18n {

namespace {

typedef GettextParser::String String;

// A half-open range into the caller's text, without the line feed; it is valid as long as that
// text is.
struct Line {
    const char* begin;
    const char* end;
};

std::vector<Line> splitLines(const char* text, size_t size) {
    std::vector<Line> lines;
    const char* at = text;
    const char* end = text + size;
    for (;;) {
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', end - at));
        if (feed == nullptr) {
            // The rest after the last feed counts as a line even when empty: "a\n" gives "a" and
            // "", so the result has at least one line.
            lines.push_back(Line{at, end});
            return lines;
        }
        lines.push_back(Line{at, feed});
        at = feed + 1;
    }
}

// The position after the first occurrence of `keyword` that some character follows, or null.
const char* afterKeyword(const Line& line, const char* keyword) {
    const size_t length = std::strlen(keyword);
    // The strict bound demands one character after the keyword, so the returned pointer can be
    // read. "msgid_plural" matches "msgid" too, and "msgstr[1]" matches "msgstr".
    for (const char* at = line.begin; at + length < line.end; ++at) {
        if (std::memcmp(at, keyword, length) == 0) {
            return at + length;
        }
    }
    return nullptr;
}

// Appends the first quoted string from `from` to the end of the line. A backslash does not
// protect a quote; "\t" and "\n" are the escapes the catalogues use.
void appendQuoted(const char* from, const char* end, std::string& field) {
    const char* open = static_cast<const char*>(std::memchr(from, '"', end - from));
    if (open == nullptr) {
        return;
    }
    const char* close = static_cast<const char*>(std::memchr(open + 1, '"', end - open - 1));
    // Without a closing quote the string runs to the end of the line.
    const char* stop = close ? close : end;
    for (const char* at = open + 1; at < stop; ++at) {
        if (*at != '\\') {
            field += *at;
            continue;
        }
        if (at + 1 < stop && (at[1] == 't' || at[1] == 'n')) {
            field += at[1] == 't' ? '\t' : '\n';
            ++at;
            continue;
        }
        // Other escapes are unsupported; the escaped character stands for itself.
        LUMO_FAIL("0");
        if (at + 1 < stop) {
            field += at[1];
            ++at;
        }
    }
}

// Reads the string after the keyword and the continuation lines that follow it; returns the
// index of the first line after them.
size_t readField(const std::vector<Line>& lines, size_t index, const char* afterKey,
                 std::string& field) {
    appendQuoted(afterKey, lines[index].end, field);
    ++index;
    // A quote has to be the first character of a continuation line: `msgid ""`, `"ab"`, `"cd"`
    // gives "abcd". The returned index is always past the one passed in, which keeps the loop in
    // parseCatalogue moving.
    while (index < lines.size() && lines[index].begin < lines[index].end &&
           *lines[index].begin == '"') {
        appendQuoted(lines[index].begin, lines[index].end, field);
        ++index;
    }
    return index;
}

}  // namespace

// While `id` is empty the loop looks for the start of an entry; once it is filled, for msgstr
// lines. `msgid "a"`, `msgid_plural "b"`, `msgstr[0] "x"`, `msgstr[1] "y"` store {"x", "y"} under
// ("", "a"): the plural text is skipped, and forms are numbered by their order, not by the number
// in brackets.
void GettextParser::parseCatalogue(const char* text, size_t size, Catalogue& catalogue) {
    if (size == 0) {
        return;
    }
    const std::vector<Line> lines = splitLines(text, size);
    std::string context;
    std::string id;
    std::vector<String> forms;
    auto finishEntry = [&] {
        if (!forms.empty()) {
            // emplace keeps an entry that is already there. An id without a msgstr line is not
            // stored.
            catalogue.emplace(Key(String(context), String(id)), forms);
        }
        context.clear();
        id.clear();
        forms.clear();
    };
    size_t i = 0;
    while (i < lines.size()) {
        const Line& line = lines[i];
        if (id.empty()) {
            const char* after = nullptr;
            if (context.empty() && (after = afterKeyword(line, "msgctxt")) != nullptr) {
                i = readField(lines, i, after, context);
            } else if ((after = afterKeyword(line, "msgid")) != nullptr) {
                i = readField(lines, i, after, id);
                // The header has an empty text; its own lines are passed over.
                if (id.empty()) {
                    ++i;
                }
            } else {
                ++i;
            }
            continue;
        }
        if (const char* after = afterKeyword(line, "msgstr")) {
            std::string form;
            i = readField(lines, i, after, form);
            forms.push_back(String(form));
        } else if (!forms.empty()) {
            // The line that ends an entry may begin the next one.
            finishEntry();
        } else {
            ++i;
        }
    }
    // The text may end right after the last msgstr, with no further line to finish the entry.
    if (!id.empty()) {
        finishEntry();
    }
}

void GettextParser::readCatalogue(const String& path, Catalogue& catalogue) const {
    filesystem::RandomAccessFileStd file;
    if (!file.Open(path, filesystem::RFRead)) {
        LUMO_LOGF(ERROR, "Failed to open translation file.");
        return;
    }
    int64_t size = 0;
    if (!file.Size(&size)) {
        LUMO_LOGF(ERROR, "Failed to determine the size of the translation file.");
        return;
    }
    if (size == 0) {
        LUMO_LOGF(ERROR, "Translation file empty.");
        return;
    }
    if (size > kMaxFileSize) {
        LUMO_LOGF(ERROR, "Translation file to large.");
        return;
    }
    std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(size)]);
    // A short read is refused, since the rest of the buffer would be uninitialised.
    if (file.Read(static_cast<size_t>(size), buffer.get()) != static_cast<size_t>(size)) {
        LUMO_LOGF(ERROR, "Failed to read translation file.");
        return;
    }
    parseCatalogue(buffer.get(), static_cast<size_t>(size), catalogue);
}

void GettextParser::setTranslationFolder(const String& folder) {
    _folder = folder;
    static const char* const kLanguages[][2] = {
        {"Deutsch", "de"}, {"English", "en"}, {"French", "fr"}, {"Russian", "ru"}, {"Japan", "ja"},
    };
    for (const auto& language : kLanguages) {
        const String name(language[0], lumo::text::MrmStatic);
        const String code(language[1], lumo::text::MrmStatic);
        // emplace passes over names already present, so the folder can be set more than once.
        _codeByName.emplace(name, code);
        _nameByCode.emplace(code, name);
    }
}

void GettextParser::clearTranslations() {
    _language = String();
    _catalogue.clear();
}

void GettextParser::loadLanguage(const String& code) {
    // Set before the file is looked for, so the plural rule follows the new language even when its
    // file is missing.
    _language = code;
    const String path = filesystem::pathJoin(_folder, "lng/" + code + ".po");
    if (!filesystem::exists(path)) {
        LUMO_LOGF(WARNING, "Translation file for choosen language %1 doesn't exist") % code;
        return;
    }
    // Filling a fresh map and swapping it in drops the old language's entries and those from
    // addTranslation. A file that exists but cannot be read leaves the catalogue empty.
    Catalogue catalogue;
    readCatalogue(path, catalogue);
    _catalogue.swap(catalogue);
}

String GettextParser::translate(const String& context, const String& text) const {
    const auto found = _catalogue.find(Key(context, text));
    // An empty translation counts as missing, as catalogues hold "" for texts not yet translated.
    if (found == _catalogue.end() || found->second.empty() || found->second[0].empty()) {
        return text;
    }
    return found->second[0];
}

String GettextParser::translatePlural(const String& singular, const String& plural,
                                      uint64_t count) const {
    const size_t form = pluralForm(_language, count);
    // Plural entries are looked up by the singular text under the empty context.
    const auto found = _catalogue.find(Key(String(), singular));
    if (found != _catalogue.end() && found->second.size() > form && !found->second[form].empty()) {
        return found->second[form];
    }
    return form == 0 ? singular : plural;
}

void GettextParser::addTranslation(const String& text, const String& context,
                                   const String& translation) {
    // Replaces an existing entry together with its plural forms, whereas parseCatalogue keeps the
    // one it finds.
    _catalogue[Key(context, text)] = std::vector<String>{translation};
}

std::vector<GettextParser::String> GettextParser::availableLanguages() const {
    std::vector<String> names;
    for (const auto& entry : _codeByName) {
        names.push_back(entry.first);
    }
    return names;
}

GettextParser::String GettextParser::languageCode(const String& name) const {
    const auto found = _codeByName.find(name);
    return found == _codeByName.end() ? String() : found->second;
}

GettextParser::String GettextParser::languageName(const String& code) const {
    const auto found = _nameByCode.find(code);
    return found == _nameByCode.end() ? String() : found->second;
}

size_t GettextParser::pluralForm(const String& language, uint64_t n) {
    const uint64_t mod10 = n % 10;
    const uint64_t mod100 = n % 100;
    // True for 22, but not for 12, which lies in 10 to 19. So "ru" gives 0 for 21, 1 for 22 and 2
    // for 12, while "pl" gives 2 for 21, as there just 1 itself is singular.
    const bool few = mod10 >= 2 && mod10 <= 4 && !(mod100 >= 10 && mod100 <= 19);
    if (language == "ru") {
        return mod10 == 1 && mod100 != 11 ? 0 : few ? 1 : 2;
    }
    if (language == "pl") {
        return n == 1 ? 0 : few ? 1 : 2;
    }
    // Here 0 takes the singular, unlike in the last rule, which also serves an empty or unlisted
    // language.
    if (language == "fr") {
        return n <= 1 ? 0 : 1;
    }
    return n == 1 ? 0 : 1;
}

}  // namespace i18n
}  // namespace lumo
