/*
 * Lets the user choose the interface language and how the preview starts: its mode, background and
 * zoom. Each of the last three has a table that pairs an option name with a translated text; the
 * same table fills the item and goes to loadChoice and storeChoice with the item's key. The
 * language takes another path, through currentLanguage and setLanguage. The constructor fills the
 * items before it calls loadSettings, because a selection needs its entry to be there.
 */
#include "plugin/common/gui/Options_dialog/OptionsDialogGeneralSettingsPage.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/base/LanguageControl.h"
#include "plugin/common/gui/Options_dialog/ChoiceSetting.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = OptionsDialogPage::String;

constexpr const char* kGroup = "General Settings";
constexpr const char* kPreviewKey = "def_preview_mode";
constexpr const char* kBackgroundKey = "def_backgroundColorMode";
constexpr const char* kZoomKey = "def_zoom_state";
// Ends each of the three tables, and pairs there with the text that restoreDefaults looks for.
constexpr const char* kLastSetting = "LAST_SETTING";

String L(const char* text) {
    return String(text);
}

String T(const char* text) {
    return i18n::translate(L(text));
}

}  // namespace

OptionsDialogGeneralSettingsPage::OptionsDialogGeneralSettingsPage()
    : _content(new gui::FrameLayout(false, true)),
      _language(L("Set Language")),
      _preview(L("Default Preview Mode")),
      _background(L("Default Appearance")),
      _zoom(L("Default Zoom State")),
      _previewOptions{{"SINGLE_VIEW", T("Single image view")},
                      {"SPLIT_VIEW", T("Split preview")},
                      {"SIDE_BY_SIDE_VIEW", T("Side-by-side preview")},
                      {kLastSetting, T("Use Last Settings")}},
      _backgroundOptions{{"WHITE", T("White")},
                         {"GRAY", T("Gray")},
                         {"BLACK", T("Black")},
                         {kLastSetting, T("Use Last Settings")}},
      _zoomOptions{{"Z_400", T("400 %")},  {"Z_200", T("200 %")},
                   {"Z_100", T("100 %")},  {"Z_050", T("50 %")},
                   {"Z_025", T("25 %")},   {"Z_012", T("12.5 %")},
                   {"Z_006", T("6.25 %")}, {kLastSetting, T("Use Last Settings")}} {
    _language.setLabel(T("Interface Language:"));
    _preview.setLabel(T("Default Preview Mode:"));
    _background.setLabel(T("Default Background Color:"));
    _zoom.setLabel(T("Default Zoom State:"));

    // The item is filled even when its row is left out, so loadSettings and applySettings can work
    // with it in either case.
    const std::vector<Language> languages = availableLanguages();
    for (const Language& language : languages) {
        _language.addLanguage(language);
    }
    _preview.addOptions(_previewOptions);
    _background.addOptions(_backgroundOptions);
    _zoom.addOptions(_zoomOptions);

    // A single language leaves nothing to choose: its row is not shown.
    if (languages.size() < 2) {
        // The first row gets 22 where later ones get 7. Preview is first here, but second when the
        // language row is shown.
        _content->addWidget(&_preview, Top, 14, 14, 22, 2, 0);
    } else {
        _content->addWidget(&_language, Top, 14, 14, 22, 2, 0);
        _content->addWidget(&_preview, Top, 14, 14, 7, 2, 0);
    }
    _content->addWidget(&_background, Top, 14, 14, 7, 2, 0);
    _content->addWidget(&_zoom, Top, 14, 14, 7, 2, 0);
    setClientWidget(_content.get(), 0, 0, 0, 0, 0);
    loadSettings();
    setAutoResize(false);
}

OptionsDialogGeneralSettingsPage::~OptionsDialogGeneralSettingsPage() {
    // _content is declared first and so is the last member destroyed, after the items it shows.
    // They are members it does not own, so they are taken out beforehand.
    _content->removeAllChildren();
    removeAllChildren();
}

void OptionsDialogGeneralSettingsPage::loadSettings() {
    const auto configuration = GlobalConfiguration::getInstance();
    // Without a configuration the items stay as the constructor filled them, the language
    // included.
    if (!configuration) {
        return;
    }
    _language.selectLanguage(currentLanguage());
    loadChoice(_preview, _previewOptions, *configuration, kGroup, kPreviewKey,
               DefaultPreviewMode::LAST_SETTING);
    loadChoice(_background, _backgroundOptions, *configuration, kGroup, kBackgroundKey,
               DefaultBackgroundColor::LAST_SETTING);
    loadChoice(_zoom, _zoomOptions, *configuration, kGroup, kZoomKey,
               DefaultZoomState::LAST_SETTING);
}

void OptionsDialogGeneralSettingsPage::applySettings() {
    // Nothing chosen (no languages shipped) keeps the stored language.
    const Language language = _language.selectedLanguage();
    if (language.code.length() != 0) {
        // Done outside the configuration check, so the language is set even when the other choices
        // cannot be stored.
        setLanguage(language.code);
    }
    if (const auto configuration = GlobalConfiguration::getInstance()) {
        storeChoice(_preview, _previewOptions, *configuration, kGroup, kPreviewKey, true);
        storeChoice(_background, _backgroundOptions, *configuration, kGroup, kBackgroundKey, true);
        storeChoice(_zoom, _zoomOptions, *configuration, kGroup, kZoomKey, true);
    }
}

void OptionsDialogGeneralSettingsPage::restoreDefaults() {
    _language.selectLanguage(defaultLanguage());
    // These are selected by shown text, not by option name, so this text must stay equal to the
    // LAST_SETTING label in the tables.
    for (auto* item : {&_preview, &_background, &_zoom}) {
        item->selectText(T("Use Last Settings"));
    }
}

String OptionsDialogGeneralSettingsPage::title() {
    return T("Interface Settings");
}

}  // namespace lumo::plugin_common
