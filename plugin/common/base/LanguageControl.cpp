/*
 * Works out the interface language and loads its translations. A configured code is first mapped
 * to a catalogue code, then looked up in the list read from the resource folder, with a fixed
 * English entry as the last resort. initLocalization() runs this chain once and hands the result
 * to the translation library. No state is held here, so each question goes back to the
 * configuration and the list file.
 */
#include "plugin/common/base/LanguageControl.h"

#include <fstream>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

const size_t kMaxLineLength = 1023;

util::SharedPtr<Configuration> configuration() {
    return GlobalConfiguration::Instance().lock();
}

String stringSetting(const char* group, const char* key, const char* fallback) {
    const auto c = configuration();
    return c ? c->getPropertyAsString(String(group), String(key), String(fallback))
             : String(fallback);
}

bool usePseudoEnglish() {
    const auto c = configuration();
    return c && c->getPropertyAsBool(String("INTERN"), String("usePseudoEnglish"), false);
}

String resourceFolder() {
    return gui::hasApplication() ? gui::application()->resourcePath() : String();
}

}  // namespace

String mapLanguageCode(const String& code) {
    // With the setting on and no language configured, installerLanguage() passes "en" and gets
    // "en-XA", which findLanguage() then finds because availableLanguages() adds it under the same
    // setting.
    if (usePseudoEnglish() && code == "en") {
        return String("en-XA");
    }
    static const char* const kMap[][2] = {
        {"us", "en"}, {"pt_BR", "pt"}, {"jp", "ja"}, {"zh_CN", "zh-CN"}, {"zh_TW", "zh-TW"}};
    for (const auto& pair : kMap) {
        if (code == pair[0]) {
            return String(pair[1]);
        }
    }
    // Unlisted codes pass through unchanged, the empty one included; currentLanguage() relies on
    // that to see that the user has made no choice.
    return code;
}

String installerLanguage() {
    return mapLanguageCode(stringSetting("Language", "Language", "en"));
}

std::vector<Language> availableLanguages() {
    std::vector<Language> languages;
    const std::string path = std::string(resourceFolder().c_str()) + "/lng/language.cfg";
    std::ifstream file(path);
    std::string code;
    std::string line;
    bool haveCode = false;
    while (file && std::getline(file, line)) {
        // A line of 1,023 characters is still taken, one of 1,024 stops the reading; the pairs
        // found so far are kept.
        if (line.size() > kMaxLineLength) {
            break;
        }
        // Blank lines are not skipped: one counts as a code or a name and shifts the pairing of
        // those after it. A last code without a name is dropped.
        if (!haveCode) {
            code = line;
            haveCode = true;
        } else {
            languages.push_back(Language{String(code.c_str()), String(line.c_str())});
            haveCode = false;
        }
    }
    // Tested before the pseudo languages are added, as they would hide a missing or empty list.
    if (languages.empty()) {
        LUMO_LOGF(ERROR, "No language informations could be found");
    }
    if (usePseudoEnglish()) {
        languages.push_back(Language{String("en-XA"), String("Pseudo English A")});
        languages.push_back(Language{String("en-XC"), String("Pseudo English C")});
    }
    return languages;
}

Language findLanguage(const String& code) {
    for (const Language& language : availableLanguages()) {
        if (language.code == code) {
            return language;
        }
    }
    LUMO_LOGF(WARNING, "No appropriate language setting found. Defaulting to US English.");
    // Built here rather than taken from the list, so there is a result even when the list is
    // empty.
    return Language{String("en"), String("English (US)")};
}

Language currentLanguage() {
    String code = mapLanguageCode(stringSetting("General Settings", "Language", ""));
    if (code.length() == 0) {
        code = installerLanguage();
    }
    return findLanguage(code);
}

Language defaultLanguage() {
    return findLanguage(installerLanguage());
}

void setLanguage(const String& code) {
    const auto c = configuration();
    // Storing an empty code brings back the installation language at the next lookup.
    if (c) {
        c->setProperty(String("General Settings"), String("Language"), code, true);
    }
}

void initLocalization() {
    const Language language = currentLanguage();
    i18n::clearTranslations();
    const String folder = resourceFolder();
    LUMO_LOGF(DEBUG, "Searching for translation files in '%*' for language '%*'") % folder %
        language.code;
    // loadLanguage() is given only the code, so the folder must be set first.
    i18n::setTranslationFolder(folder);
    i18n::loadLanguage(language.code);
}

}  // namespace lumo::plugin_common
