/*
 * Opens the preferences and the localised texts that the rest of a run reads as globals, and
 * closes them again. A preference file is checked before wxFileConfig parses it, and a bad one is
 * left out with a warning, so the run goes on with defaults. An empty common configuration is
 * filled by copyGroup from the earlier product file before it becomes the global one. initConfig
 * and initLocalization set the globals up, and cleanLocalization and cleanConfig must follow to
 * release them.
 */
#include "plugin/rinmoor/bundle/Preferences.h"

#include <memory>
#include <string>
#include <vector>

#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include "classic/plugin/ConfigurationLock.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/plugin_common/io/GlobalConfiguration.h"
#include "plugin/rinmoor/bundle/PreferenceFile.h"
#include "plugin/rinmoor/bundle/Texts.h"
#include "plugin/rinmoor/bundle/ToolkitAssertions.h"
#include "plugin/rinmoor/bundle/Warning.h"
#include "plugin/rinmoor/dialog/DialogTexts.h"
#include "plugin/rinmoor/dialog/ProductIdentity.h"

namespace {

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text.c_str());
}

void WarnUnused(const wxString& path, const wxString& why) {
    WarnUser("the preferences file " + path.utf8_string() + " is not used (" + why.utf8_string() +
             "); the default settings are used and the file is left as it is");
}

// The path of a preference file that can be read (or is not there yet); empty, with a
// warning, for one that cannot.
wxString UsableFile(const wxString& path) {
    const wxString problem = PreferenceFileProblem(path);
    if (problem.empty()) {
        return path;
    }
    WarnUnused(path, problem);
    return wxString();
}

// A file configuration over the user's and the machine's file of one name, each left out
// when it cannot be read; without the user's file nothing is saved.
wxFileConfig* OpenPreferences(const wxString& fileName, const wxString& application) {
    const wxString user =
        UsableFile(FromUtf8(lumo::eos::SpecialFolders::myPreferences().str()) + "/" + fileName);
    const wxString machine =
        UsableFile(FromUtf8(lumo::eos::SpecialFolders::globalPreferences().str()) + "/" + fileName);
    // A flag is set just for a usable path: given the flag with an empty name, wxFileConfig would
    // make up a default file name and open that.
    const long style = (user.empty() ? 0 : wxCONFIG_USE_LOCAL_FILE) |
                       (machine.empty() ? 0 : wxCONFIG_USE_GLOBAL_FILE);
    // Stays alive over the constructor below; a count that changed across it is taken as a failed
    // read.
    const AssertionsToLog routed;
    const unsigned before = AssertionsToLog::fileConfigCount();
    auto config = std::make_unique<wxFileConfig>(application, "Corvia", user, machine, style);
    if (AssertionsToLog::fileConfigCount() != before) {
        // A text that passed the checks and still upset wxFileConfig.
        WarnUnused(user.empty() ? machine : user, "wxWidgets could not read it");
        config = std::make_unique<wxFileConfig>(application, "Corvia", "", "", 0);
    }
    return config.release();
}

// Groups count too, so a file holding nothing but group headers is not empty and gets no copy.
bool HasAnyEntry(wxConfigBase* config) {
    return config->GetNumberOfEntries(true) > 0 || config->GetNumberOfGroups(true) > 0;
}

// The "Language" setting of the product configuration, "en" when absent.
wxString LanguageSetting() {
    auto configuration = lumo::plugin_common::GlobalConfiguration::Instance().lock();
    if (!configuration) {
        return "en";
    }
    std::lock_guard<std::mutex> lock(ConfigurationMutex());
    return FromUtf8(configuration->getPropertyAsString("Language", "Language", "en").str());
}

}  // namespace

wxString CommonPreferencesPath(const wxString& folder) {
    return folder + "/com.corvia.rinmoor2.common.prefs";
}

wxString EarlierPreferencesPath(const wxString& folder) {
    return folder + "/com.corvia.rinmoor2.prefs";
}

wxString getInstallDir() {
    return RinmoorInstallFolder();
}

// The path is absolute, and empty for the root: an entry X in group /A is written to /A/X, a root
// entry to /X. Values travel as strings, the form in which wxFileConfig stores them.
void copyGroup(wxConfigBase* from, wxConfigBase* to, const wxString& path) {
    const wxString remembered = from->GetPath();
    if (!path.empty()) {
        from->SetPath(path);
    }
    wxString name;
    long index = 0;
    for (bool more = from->GetFirstEntry(name, index); more;
         more = from->GetNextEntry(name, index)) {
        wxString value;
        if (from->Read(name, &value)) {
            to->Write(path + "/" + name, value);
        }
    }
    // Group names are gathered first because the recursive calls move the source's current path,
    // on which GetNextGroup depends.
    std::vector<wxString> groups;
    for (bool more = from->GetFirstGroup(name, index); more;
         more = from->GetNextGroup(name, index)) {
        groups.push_back(name);
    }
    for (const wxString& group : groups) {
        copyGroup(from, to, path + "/" + group);
        from->SetPath(path.empty() ? wxString("/") : path);
    }
    if (!path.empty()) {
        from->SetPath(remembered);
    }
}

void initConfig() {
    wxFileConfig* common = OpenPreferences("com.corvia.rinmoor2.common.prefs", "Rinmoor 2 Common");
    if (!HasAnyEntry(common)) {
        std::unique_ptr<wxFileConfig> earlier(
            OpenPreferences("com.corvia.rinmoor2.prefs", "Rinmoor 2"));
        copyGroup(earlier.get(), common, "");
    }
    // Set returns the configuration that was global before, which is deleted here; common now
    // belongs to wxWidgets until cleanConfig.
    delete wxConfigBase::Set(common);
}

void cleanConfig() {
    // Deleting a wxFileConfig writes its unsaved changes to the user's file, so this is also the
    // save. Later calls of wxConfigBase::Get(false) return null.
    delete wxConfigBase::Set(nullptr);
}

void initLocalization(const wxString& installDir) {
    wxString language = "en";
    // A language setting that cannot be read must not stop the run, so an exception leads to
    // English.
    try {
        language = LanguageSetting();
    } catch (...) {
        language = "en";
    }
    wxString useLanguage, useRegion, webLanguage;
    Translation::GetUseCombination(language, language, Translation::kLanguageTable, useLanguage,
                                   useRegion, webLanguage);
    Translation::Create(useLanguage, useRegion, webLanguage, true);
    for (const auto& [file, prefix] :
         {std::pair<const char*, const char*>{"/loc/Rinmoor2.loc", "@Rinmoor2"},
          {"/loc/CommonCtrl.loc", "@CommonCtrl"}}) {
        if (wxFileName::FileExists(installDir + file)) {
            Translation::Init(installDir + file, wxString(prefix));
        }
    }
    // Loaded whether or not the files above exist, so both prefixes have texts even in an
    // installation without a loc folder.
    Translation::Init(kBuiltInProductTexts, "@Rinmoor2");
    Translation::Init(kDialogTexts, "@Rinmoor2");
    Translation::Init(kBuiltInControlTexts, "@CommonCtrl");
}

void cleanLocalization() {
    Translation::Cleanup();
}
