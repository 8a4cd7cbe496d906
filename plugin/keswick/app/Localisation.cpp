#include "plugin/keswick/app/Localisation.h"

#include <exception>
#include <string>

#include <wx/filename.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"

const char* const kKeswickLanguageTable =
    "en-GB:en-GB:en:gb:en-GB;en:en:en:us:en;de:de:de:de:de;es:es:es:es:es;it:it:it:it:it;"
    "fr:fr:fr:fr:fr;pt_BR:pt_BR:pt:br:pt;pt:pt:pt:br:pt;ja:ja:ja:jp:ja;zh-CN:zh-CN:zh:cn:zh-CN;"
    "zh-TW:zh-TW:zh:tw:zh-TW;nl:nl:nl:nl:nl;pl:pl:pl:pl:pl;ru:ru:ru:ru:ru;th:th:th:th:th;"
    "tr:tr:tr:tr:tr;ko:kr:ko:kr:kr;es-419:es-419:es:419:es-419";

namespace {

// The built-in English texts of the window's keys that the shell itself shows.
const char kBuiltInTexts[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<localization>
  <key name="DialogButtons">
    <key name="OK"><key name="Label"><language regioncode="en:us">OK</language><language regioncode="en:gb">OK</language></key></key>
    <key name="Cancel"><key name="Label"><language regioncode="en:us">CANCEL</language><language regioncode="en:gb">CANCEL</language></key></key>
  </key>
  <key name="Processing">
    <key name="SingleImage"><key name="Processing"><language regioncode="en:us">Processing image</language><language regioncode="en:gb">Processing image</language></key></key>
    <key name="MultipleImages">
      <key name="InitialText"><language regioncode="en:us">Processing %t images</language><language regioncode="en:gb">Processing %t images</language></key>
      <key name="Progress"><language regioncode="en:us">Processing Image %c of %t</language><language regioncode="en:gb">Processing Image %c of %t</language></key>
    </key>
    <key name="Skip"><key name="Label"><language regioncode="en:us">Skip</language><language regioncode="en:gb">Skip</language></key></key>
    <key name="Retry"><key name="Label"><language regioncode="en:us">Retry</language><language regioncode="en:gb">Retry</language></key></key>
  </key>
  <key name="WarningsErrors">
    <key name="FileWriteProtected"><language regioncode="en:us">The file %f cannot be written. Please make sure that the file is not write protected and that you have sufficient access rights for that file.</language><language regioncode="en:gb">The file %f cannot be written. Please make sure that the file is not write protected and that you have sufficient access rights for that file.</language></key>
    <key name="FileWriteFailed"><language regioncode="en:us">An error occured while writing the file %f. Keswick 3 will try to restore the original file.</language><language regioncode="en:gb">An error occured while writing the file %f. Keswick 3 will try to restore the original file.</language></key>
  </key>
  <key name="SettingsDialog">
    <key name="Title"><language regioncode="en:us">Settings</language><language regioncode="en:gb">Settings</language></key>
    <key name="VUZUzaz">
      <key name="Description"><language regioncode="en:us">KESWICK 3 SETTINGS</language><language regioncode="en:gb">KESWICK 3 SETTINGS</language></key>
      <key name="TabName"><language regioncode="en:us">FILTER SETTINGS</language><language regioncode="en:gb">FILTER SETTINGS</language></key>
      <key name="Zoom">
        <key name="Label"><language regioncode="en:us">Default Zoom:</language><language regioncode="en:gb">Default Zoom:</language></key>
        <key name="Choices">
          <key name="Zoom100"><language regioncode="en:us">100%</language><language regioncode="en:gb">100%</language></key>
          <key name="ZoomFull"><language regioncode="en:us">Zoom to fit</language><language regioncode="en:gb">Zoom to fit</language></key>
        </key>
      </key>
      <key name="Choices">
        <key name="LastUsed"><language regioncode="en:us">Use Last Setting</language><language regioncode="en:gb">Use Last Setting</language></key>
      </key>
      <key name="Preview">
        <key name="Label"><language regioncode="en:us">Default Preview Mode:</language><language regioncode="en:gb">Default Preview Mode:</language></key>
        <key name="Choices">
          <key name="Normal"><language regioncode="en:us">Single Image View</language><language regioncode="en:gb">Single Image View</language></key>
        </key>
      </key>
      <key name="Appearance">
        <key name="Label"><language regioncode="en:us">Default Appearance:</language><language regioncode="en:gb">Default Appearance:</language></key>
        <key name="Choices">
          <key name="LightGray"><language regioncode="en:us">Light Gray</language><language regioncode="en:gb">Light Gray</language></key>
          <key name="MediumGray"><language regioncode="en:us">Medium Gray</language><language regioncode="en:gb">Medium Gray</language></key>
          <key name="DarkGray"><language regioncode="en:us">Dark Gray</language><language regioncode="en:gb">Dark Gray</language></key>
        </key>
      </key>
      <key name="UsageStatistics">
        <key name="Label"><language regioncode="en:us">Help to improve this product by sending anonymous usage statistics to Corvia.</language><language regioncode="en:gb">Help to improve this product by sending anonymous usage statistics to Corvia.</language></key>
        <key name="ToolTip"><language regioncode="en:us">By clicking this box, you agree to send anonymous usage statistics to Corvia that will be used to improve the Orvane</language><language regioncode="en:gb">By clicking this box, you agree to send anonymous usage statistics to Corvia that will be used to improve the Orvane</language></key>
        <key name="LinkText"><language regioncode="en:us">Learn more about usage statistics ...</language><language regioncode="en:gb">Learn more about usage statistics ...</language></key>
      </key>
      <key name="Reset">
        <key name="Label"><language regioncode="en:us">Reset</language><language regioncode="en:gb">Reset</language></key>
      </key>
    </key>
    <key name="KSW3">
      <key name="TabName"><language regioncode="en:us">OUTPUT SHARPENING SETTINGS</language><language regioncode="en:gb">OUTPUT SHARPENING SETTINGS</language></key>
      <key name="ControlPointSettings">
        <key name="label"><language regioncode="en:us">Default Control Point Settings:</language><language regioncode="en:gb">Default Control Point Settings:</language></key>
        <key name="UseNeutral"><language regioncode="en:us">Neutral</language><language regioncode="en:gb">Neutral</language></key>
        <key name="UseCreativeSettings"><language regioncode="en:us">Retain Creative Sharpening Settings</language><language regioncode="en:gb">Retain Creative Sharpening Settings</language></key>
      </key>
      <key name="ControlPointSliders">
        <key name="label"><language regioncode="en:us">Default Control Point Sliders:</language><language regioncode="en:gb">Default Control Point Sliders:</language></key>
        <key name="All"><language regioncode="en:us">All</language><language regioncode="en:gb">All</language></key>
        <key name="UseLastCP"><language regioncode="en:us">Use Last Control Point Settings</language><language regioncode="en:gb">Use Last Control Point Settings</language></key>
      </key>
      <key name="MeasurementUnit">
        <key name="label"><language regioncode="en:us">Default Measurement Unit:</language><language regioncode="en:gb">Default Measurement Unit:</language></key>
        <key name="Inch"><language regioncode="en:us">Imperial (inches and feet)</language><language regioncode="en:gb">Imperial (inches and feet)</language></key>
        <key name="Cm"><language regioncode="en:us">Metric (centimeters and meters)</language><language regioncode="en:gb">Metric (centimeters and meters)</language></key>
      </key>
      <key name="InkNumber">
        <key name="label"><language regioncode="en:us">Number of Inks Used:</language><language regioncode="en:gb">Number of Inks Used:</language></key>
        <key name="normal"><language regioncode="en:us">Normal (4 inks)</language><language regioncode="en:gb">Normal (4 inks)</language></key>
        <key name="photo"><language regioncode="en:us">Photo (6 inks or more)</language><language regioncode="en:gb">Photo (6 inks or more)</language></key>
        <key name="quadtone"><language regioncode="en:us">Quadtone (grayscale inks)</language><language regioncode="en:gb">Quadtone (grayscale inks)</language></key>
      </key>
      <key name="EditPrintingSize">
        <key name="label"><language regioncode="en:us">Image Size Sliders:</language><language regioncode="en:gb">Image Size Sliders:</language></key>
        <key name="Dont"><language regioncode="en:us">Do not display (recommended)</language><language regioncode="en:gb">Do not display (recommended)</language></key>
        <key name="Do"><language regioncode="en:us">Display </language><language regioncode="en:gb">Display </language></key>
      </key>
    </key>
  </key>
  <key name="FilterArea"><key name="CreativeControls"><key name="MasterSharpnessSlider"><language regioncode="en:us">Output Sharpening Strength</language><language regioncode="en:gb">Output Sharpening Strength</language></key></key></key>
</localization>
)";

// The built-in English texts of the common controls' keys that the shell shows.
const char kBuiltInCommonTexts[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<localization>
  <key name="PreviewControlPanel">
    <key name="Views">
      <key name="SplitView"><key name="Tooltip"><language regioncode="en:us">Split preview</language><language regioncode="en:gb">Split preview</language></key></key>
      <key name="SepView"><key name="Tooltip"><language regioncode="en:us">Side-by-side preview</language><language regioncode="en:gb">Side-by-side preview</language></key></key>
    </key>
  </key>
</localization>
)";

}  // namespace

void ChooseLanguage(const wxString& stored, wxString* language, wxString* region,
                    wxString* webLanguage) {
    Translation::GetUseCombination(stored, stored, kKeswickLanguageTable, *language, *region,
                                   *webLanguage);
}

wxString StoredLanguage(const wxString& settingsFile) {
    try {
        lumo::plugin_common::Configuration settings;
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

void InitLocalization(const wxString& installDir, const wxString& settingsFile) {
    wxString language, region, web;
    ChooseLanguage(StoredLanguage(settingsFile), &language, &region, &web);
    Translation::Create(language, region, web, true);
    for (const char* module : {"VUZUzaz", "CommonCtrl"}) {
        const wxString path = installDir + "/loc/" + module + ".loc";
        if (wxFileName::FileExists(path)) {
            Translation::Init(path, wxString("@") + module);
        }
    }
    Translation::Init(kBuiltInTexts, "@VUZUzaz");
    Translation::Init(kBuiltInCommonTexts, "@CommonCtrl");
}

namespace {

// Copies every entry of the current group and of its sub-groups, keeping types.
void CopyGroup(wxConfigBase* from, wxConfigBase* to, const wxString& path) {
    from->SetPath(path.empty() ? "/" : path);
    wxString name;
    long cookie = 0;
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
    for (const wxString& group : groups) {
        CopyGroup(from, to, path + "/" + group);
    }
    from->SetPath("/");
}

std::unique_ptr<wxFileConfig> Store(const wxString& folder, const char* file,
                                    const char* application) {
    const wxString local = folder + "/" + file;
    return std::make_unique<wxFileConfig>(wxString(application) + "\\Settings", "Corvia", local,
                                          wxString(), wxCONFIG_USE_LOCAL_FILE);
}

}  // namespace

std::unique_ptr<wxFileConfig> OpenPreferences(const wxString& folder) {
    auto common =
        Store(folder, "com.corvia.ksw3os.common.prefs", "Keswick 3: (2) Output Keswick Common");
    if (common->GetNumberOfEntries(true) == 0 && common->GetNumberOfGroups(true) == 0) {
        auto old = Store(folder, "com.corvia.ksw3os.app.prefs",
                         "Keswick 3: (2) Output Keswick Stand-Alone");
        CopyGroup(old.get(), common.get(), "");
        // Read only: the old store is never written back.
        old->DisableAutoSave();
    }
    return common;
}
