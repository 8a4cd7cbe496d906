/*
 * Keeps one translation table for the process and turns configured or Windows language codes into
 * the codes such a table is made with. Create() must come first: until then loading is ignored and
 * key lookups fall back to the last part of the key. Documents are then added from memory or from
 * a file, both ending in the same parser object, and Cleanup() drops the table so that a new one
 * can be made. The functions that choose codes work on their arguments alone and need no table.
 */
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

#include "common/libs/stdlib-classic/LanguageSDK/LanguageParser.h"

#include <wx/log.h>
#include <wx/string.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include <vector>

// The row ko:kr:ko:kr:kr turns a configured ko with region kr into language ko, region kr and web
// language kr. Rows here need all five fields, because rowsOf() drops shorter ones.
const char* const Translation::kLanguageTable =
    "en-GB:en-GB:en:gb:en-GB;en:en:en:us:en;de:de:de:de:de;es:es:es:es:es;it:it:it:it:it;"
    "fr:fr:fr:fr:fr;pt_BR:pt_BR:pt:br:pt;pt:pt:pt:br:pt;ja:ja:ja:jp:ja;zh-CN:zh-CN:zh:cn:zh-CN;"
    "zh-TW:zh-TW:zh:tw:zh-TW;nl:nl:nl:nl:nl;pl:pl:pl:pl:pl;ru:ru:ru:ru:ru;th:th:th:th:th;"
    "tr:tr:tr:tr:tr;ko:kr:ko:kr:kr;es-419:es-419:es:419:es-419";

std::unique_ptr<GUI_Common::LanguageParser> Translation::_languageParser;
// Kept apart from the parser: Cleanup() does not reset it, so the last choice stays readable.
wxString Translation::_webLanguage = "en";

namespace {

std::string utf8(const wxString& text) {
    return std::string(text.utf8_str());
}

// Rows of `table` separated by ";", fields by ":"; runs of separators count as one.
std::vector<std::vector<wxString>> rowsOf(const wxString& table, std::size_t fieldCount) {
    std::vector<std::vector<wxString>> rows;
    wxStringTokenizer rowTokens(table, ";", wxTOKEN_STRTOK);
    while (rowTokens.HasMoreTokens()) {
        wxStringTokenizer fieldTokens(rowTokens.GetNextToken(), ":", wxTOKEN_STRTOK);
        std::vector<wxString> fields;
        // Fields past fieldCount are ignored, while a row with fewer is dropped whole. Since empty
        // fields vanish, an empty one in the middle moves the later fields forward.
        while (fieldTokens.HasMoreTokens() && fields.size() < fieldCount) {
            fields.push_back(fieldTokens.GetNextToken());
        }
        if (fields.size() == fieldCount) {
            rows.push_back(std::move(fields));
        }
    }
    return rows;
}

// Text that is not wholly a decimal number becomes 1033, which codeOfLcid() answers with its
// default: "1031" gives de, "abc" gives en.
long lcidOf(const wxString& text) {
    long value = 0;
    return text.ToLong(&value, 10) ? value : 1033;
}

const char* codeOfLcid(long lcid) {
    switch (lcid) {
        case 1031:
            return "de";
        case 1034:
            return "es";
        case 1036:
            return "fr";
        case 1040:
            return "it";
        case 1041:
            return "ja";
        default:
            return "en";
    }
}

}  // namespace

void Translation::Create(const wxString& language, const wxString& region, bool isMetric) {
    Create(language, region, wxString(), isMetric);
}

void Translation::Create(const wxString& language, const wxString& region,
                         const wxString& webLanguage, bool isMetric) {
    if (_languageParser) {
        return;
    }
    _languageParser =
        std::make_unique<GUI_Common::LanguageParser>(utf8(language), utf8(region), isMetric);
    _webLanguage = webLanguage.empty() ? language : webLanguage;
}

void Translation::Init(const char* xmlText, const char* modulePrefix) {
    if (_languageParser && xmlText != nullptr) {
        _languageParser->addEntriesFromXml(xmlText, modulePrefix != nullptr ? modulePrefix : "");
    }
}

void Translation::Init(const char* xmlText, const wxString& modulePrefix) {
    // The temporary UTF-8 buffer lives until the end of this full expression, so the pointer is
    // valid for the whole call.
    Init(xmlText, modulePrefix.utf8_str().data());
}

void Translation::Init(const wxString& path, const wxString& modulePrefix) {
    if (!_languageParser) {
        return;
    }
    // A missing or unreadable file adds nothing and is not reported.
    wxLogNull quiet;
    wxFFileInputStream input(path, "rb");
    if (!input.IsOk()) {
        return;
    }
    std::string text;
    char buffer[65536];
    while (!input.Eof()) {
        input.Read(buffer, sizeof(buffer));
        const size_t count = input.LastRead();
        if (count == 0) {
            break;
        }
        text.append(buffer, count);
    }
    // Reaching the end counts as success. After a real read error the partial text is thrown away,
    // so half a document never reaches the table.
    if (input.GetLastError() != wxSTREAM_NO_ERROR && input.GetLastError() != wxSTREAM_EOF) {
        return;
    }
    // The document ends at the first NUL byte.
    text.resize(std::min(text.size(), text.find('\0')));
    _languageParser->addEntriesFromXml(text, utf8(modulePrefix));
}

void Translation::Cleanup() {
    _languageParser.reset();
}

// A null key is looked up as the empty key. Without a table, "a.b.title" gives "title", a key
// without a point comes back whole and one ending in a point gives an empty text.
wxString Translation::GetString(const char* key) {
    const std::string text = key != nullptr ? key : "";
    if (_languageParser) {
        return wxString::FromUTF8(_languageParser->getStringForID(text));
    }
    const std::size_t point = text.rfind('.');
    return wxString::FromUTF8(point == std::string::npos ? text : text.substr(point + 1));
}

wxString Translation::GetString(const wxString& key) {
    return GetString(key.utf8_str().data());
}

wxString Translation::GetLanguage() {
    return _languageParser ? wxString::FromUTF8(_languageParser->getLanguage()) : wxString("en");
}

wxString Translation::GetRegion() {
    return _languageParser ? wxString::FromUTF8(_languageParser->getRegion()) : wxString("en");
}

wxString Translation::GetWebLanguage() {
    return _webLanguage;
}

// An exact row wins at once; otherwise the last row of the same language is used, and with none
// the codes en, us and en. With kLanguageTable, ko and region xx give ko, kr and kr with a false
// result. The three outputs are set on each path.
bool Translation::GetUseCombination(const wxString& language, const wxString& region,
                                    const wxString& languageTable, wxString& useLanguage,
                                    wxString& useRegion, wxString& webLanguage) {
    const wxString table = languageTable.empty() ? wxString("en:en:en:us:en") : languageTable;
    const std::vector<wxString>* sameLanguage = nullptr;
    const auto rows = rowsOf(table, 5);
    for (const auto& row : rows) {
        if (row[0] == language && row[1] == region) {
            useLanguage = row[2];
            useRegion = row[3];
            webLanguage = row[4];
            return true;
        }
        if (row[0] == language) {
            sameLanguage = &row;
        }
    }
    if (sameLanguage != nullptr) {
        useLanguage = (*sameLanguage)[2];
        useRegion = (*sameLanguage)[3];
        webLanguage = (*sameLanguage)[4];
    } else {
        useLanguage = "en";
        useRegion = "us";
        webLanguage = "en";
    }
    return false;
}

bool Translation::ValidCombination(wxString& language, wxString& region,
                                   const wxString& combinations) {
    const wxString table = combinations.empty() ? wxString("en:en") : combinations;
    const wxString* lastRegion = nullptr;
    const auto rows = rowsOf(table, 2);
    for (const auto& row : rows) {
        if (row[0] == language && row[1] == region) {
            return true;
        }
        if (row[0] == language) {
            lastRegion = &row[1];
        }
    }
    if (lastRegion != nullptr) {
        // The language is known, so only the region is replaced. For "en:us;en:gb" the pair en and
        // fr becomes en and gb, the region of the last matching row.
        region = *lastRegion;
    } else {
        language = "en";
        region = "en";
    }
    return false;
}

void Translation::GetLanguageAndRegionFromLCID(long lcid, wxString& language, wxString& region) {
    language = codeOfLcid(lcid);
    region = language;
}

void Translation::GetLanguageAndRegionFromLCID(const wxString& lcid, wxString& language,
                                               wxString& region) {
    GetLanguageAndRegionFromLCID(lcidOf(lcid), language, region);
}

// One code serves as both language and region.
wxString Translation::GetLanguage(long lcid) {
    return codeOfLcid(lcid);
}

wxString Translation::GetLanguage(const wxString& lcid) {
    return codeOfLcid(lcidOf(lcid));
}

wxString Translation::GetRegion(long lcid) {
    return codeOfLcid(lcid);
}

wxString Translation::GetRegion(const wxString& lcid) {
    return codeOfLcid(lcidOf(lcid));
}
