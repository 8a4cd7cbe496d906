#pragma once

#include <memory>

class wxString;

namespace GUI_Common {
class LanguageParser;
}

// The classic products' process-wide translation table behind static
// functions. It is made, filled, read and destroyed on the thread that runs
// the host call; nothing else may use it meanwhile.
class Translation {
public:
    // Rows "configured language:configured region:language:region:web language".
    static const char* const kLanguageTable;

    Translation() = default;

    // The first call makes the table; later calls change nothing until Cleanup().
    static void Create(const wxString& language, const wxString& region, bool isMetric);
    static void Create(const wxString& language, const wxString& region,
                       const wxString& webLanguage, bool isMetric);

    // Add the texts of one document to an existing table.
    static void Init(const char* xmlText, const char* modulePrefix);
    static void Init(const char* xmlText, const wxString& modulePrefix);
    static void Init(const wxString& path, const wxString& modulePrefix);

    static void Cleanup();

    // The display text of a key; without a table the part after the last point.
    static wxString GetString(const char* key);
    static wxString GetString(const wxString& key);

    static wxString GetLanguage();
    static wxString GetRegion();
    static wxString GetWebLanguage();

    // Chooses the table's codes from a language table; true when a row matched exactly.
    static bool GetUseCombination(const wxString& language, const wxString& region,
                                  const wxString& languageTable, wxString& useLanguage,
                                  wxString& useRegion, wxString& webLanguage);
    // Checks a pair against "language:region;..." rows and corrects it in place.
    static bool ValidCombination(wxString& language, wxString& region,
                                 const wxString& combinations);

    // Windows locale identifiers, as a number or as its decimal text.
    static void GetLanguageAndRegionFromLCID(long lcid, wxString& language, wxString& region);
    static void GetLanguageAndRegionFromLCID(const wxString& lcid, wxString& language,
                                             wxString& region);
    static wxString GetLanguage(long lcid);
    static wxString GetLanguage(const wxString& lcid);
    static wxString GetRegion(long lcid);
    static wxString GetRegion(const wxString& lcid);

private:
    static std::unique_ptr<GUI_Common::LanguageParser> _languageParser;
    static wxString _webLanguage;
};
