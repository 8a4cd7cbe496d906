/*
 * Gives a stand-alone application its texts and its preference store, both found through the names
 * in an ApplicationNames. For the texts, InitLocalization reads the stored language, has the table
 * turn it into a language, region and web language, creates the process-wide Translation and then
 * loads files and built-in sets into it. For the preferences, OpenPreferences opens the common
 * store and, when that is empty, has CopyGroup fill it from the earlier one.
 */
#include "plugin/keswick/app/Localisation.h"

#include <exception>
#include <string>
#include <utility>

#include <wx/filename.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"
#include "plugin/keswick/app/BuiltInTexts.h"

// Adjacent literals join with nothing between them, so a piece that another follows has to end in
// ";" or two entries would run together.
const char* const kKeswickLanguageTable =
    "en-GB:en-GB:en:gb:en-GB;en:en:en:us:en;de:de:de:de:de;es:es:es:es:es;it:it:it:it:it;"
    "fr:fr:fr:fr:fr;pt_BR:pt_BR:pt:br:pt;pt:pt:pt:br:pt;ja:ja:ja:jp:ja;zh-CN:zh-CN:zh:cn:zh-CN;"
    "zh-TW:zh-TW:zh:tw:zh-TW;nl:nl:nl:nl:nl;pl:pl:pl:pl:pl;ru:ru:ru:ru:ru;th:th:th:th:th;"
    "tr:tr:tr:tr:tr;ko:kr:ko:kr:kr;es-419:es-419:es:419:es-419";

const ApplicationNames kKeswickNames = {kKeswickLanguageTable,
                                        "VUZUzaz",
                                        "com.corvia.ksw3os.common.prefs",
                                        "Keswick 3: (2) Output Keswick Common",
                                        "com.corvia.ksw3os.app.prefs",
                                        "Keswick 3: (2) Output Keswick Stand-Alone",
                                        &kHostWindowTextSet};

void ChooseLanguage(const wxString& stored, wxString* language, wxString* region,
                    wxString* webLanguage, const char* table) {
    // The one stored value is passed as both language and region, so it is compared with the first
    // two fields of an entry. With "zh-TW", the entry "zh-TW:zh-TW:zh:tw:zh-TW" gives language
    // "zh", region "tw" and web language "zh-TW".
    Translation::GetUseCombination(stored, stored, table, *language, *region, *webLanguage);
}

wxString StoredLanguage(const wxString& settingsFile) {
    try {
        lumo::plugin_common::Configuration settings;
        // A missing file, or a load that returns false, skips the block and falls through to the
        // "en" at the end.
        if (wxFileName::FileExists(settingsFile) &&
            settings.loadFromFile(settingsFile.utf8_string().c_str())) {
            const std::string value =
                settings.getPropertyAsString("Language", "Language", "en").str();
            return wxString::FromUTF8(value);
        }
    } catch (const std::exception&) {
        // An unreadable settings file means English.
    }
    return "en";
}

void InitLocalization(const wxString& installDir, const wxString& settingsFile,
                      const ApplicationNames& names) {
    wxString language, region, web;
    ChooseLanguage(StoredLanguage(settingsFile), &language, &region, &web, names.languageTable);
    Translation::Create(language, region, web, true);
    const std::pair<const char*, const char*> files[] = {{names.windowTexts, "@VUZUzaz"},
                                                         {"CommonCtrl", "@CommonCtrl"}};
    for (const auto& file : files) {
        // With kKeswickNames the first path is "<installDir>/loc/VUZUzaz.loc". The prefix stays
        // "@VUZUzaz" whatever windowTexts says, so texts are looked up the same way in each
        // application.
        const wxString path = installDir + "/loc/" + file.first + ".loc";
        if (wxFileName::FileExists(path)) {
            Translation::Init(path, wxString(file.second));
        }
    }
    for (const BuiltInTextSet* set : {names.windowTextSet, &kCommonControlTextSet}) {
        // Runs after the files because the built-in texts are the fallback. windowTextSet is
        // dereferenced, so it must not be null.
        Translation::Init(BuiltInDocument(*set).c_str(), set->prefix);
    }
}

namespace {

// Copies every entry of the current group and of its sub-groups, keeping types.
void CopyGroup(wxConfigBase* from, wxConfigBase* to, const wxString& path) {
    from->SetPath(path.empty() ? "/" : path);
    wxString name;
    long cookie = 0;
    // Names are gathered first because the enumeration depends on the current path, which the
    // recursion below moves.
    std::vector<wxString> entries, groups;
    for (bool more = from->GetFirstEntry(name, cookie); more;
         more = from->GetNextEntry(name, cookie)) {
        entries.push_back(name);
    }
    for (bool more = from->GetFirstGroup(name, cookie); more;
         more = from->GetNextGroup(name, cookie)) {
        groups.push_back(name);
    }
    for (const wxString& entry : entries) {
        // Keys are absolute, so the target's own path does not matter: "Zoom" at the root (path
        // "") becomes "/Zoom", and in group "View" (path "/View") it becomes "/View/Zoom".
        const wxString key = path + "/" + entry;
        switch (from->GetEntryType(entry)) {
            case wxConfigBase::Type_Boolean:
                to->Write(key, from->ReadBool(entry, false));
                break;
            case wxConfigBase::Type_Integer:
                to->Write(key, from->ReadLong(entry, 0));
                break;
            case wxConfigBase::Type_Float:
                to->Write(key, from->ReadDouble(entry, 0.0));
                break;
            default:
                to->Write(key, from->Read(entry, wxString()));
                break;
        }
    }
    // Sub-groups come after the entries: each call leaves the source at "/", where the relative
    // entry names read above would no longer be found.
    for (const wxString& group : groups) {
        CopyGroup(from, to, path + "/" + group);
    }
    from->SetPath("/");
}

std::unique_ptr<wxFileConfig> Store(const wxString& folder, const char* file,
                                    const char* application) {
    const wxString local = folder + "/" + file;
    // The explicit local path decides which file is used, not the application name; the global
    // file is left empty and unused.
    return std::make_unique<wxFileConfig>(wxString(application) + "\\Settings", "Corvia", local,
                                          wxString(), wxCONFIG_USE_LOCAL_FILE);
}

}  // namespace

std::unique_ptr<wxFileConfig> OpenPreferences(const wxString& folder,
                                              const ApplicationNames& names) {
    auto common = Store(folder, names.commonPreferences, names.commonApplication);
    // Both counts are recursive, so even a group without entries marks the store as filled. While
    // it stays empty, the copy is tried again at each opening.
    if (common->GetNumberOfEntries(true) == 0 && common->GetNumberOfGroups(true) == 0) {
        auto old = Store(folder, names.earlierPreferences, names.earlierApplication);
        CopyGroup(old.get(), common.get(), "");
        // Read only: the old store is never written back.
        old->DisableAutoSave();
    }
    return common;
}

std::unique_ptr<wxFileConfig> OpenPreferences(const wxString& folder,
                                              const KSW3BuildConstants& build) {
    // The two strings must live until the call below returns, since `names` only borrows their
    // characters. The fields not replaced keep Keswick's values, which opening a store does not
    // use.
    const std::string common = std::string(build.commonPreferences) + ".prefs";
    const std::string earlier = std::string(build.bundleIdentifier) + ".prefs";
    ApplicationNames names = kKeswickNames;
    names.commonPreferences = common.c_str();
    names.commonApplication = build.commonApplication;
    names.earlierPreferences = earlier.c_str();
    names.earlierApplication = build.standaloneApplication;
    return OpenPreferences(folder, names);
}
