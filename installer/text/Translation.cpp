#include "installer/text/Translation.h"

#include "installer/text/Languages.h"

namespace orvane::installer {

namespace {

const std::string notFound = "@";

}  // namespace

Group::Group(const std::string& language) : language(language) {
    items.emplace_back("LangCode", language);
}

const std::string& Group::getTranslationFor(const std::string& key) const {
    for (const Item& item : items) {
        if (item.getID() == key) {
            return item.getTranslation();
        }
    }
    return notFound;
}

Group Translation::createGroupWithTranslations(const TranslationPairs& pairs,
                                               const std::string& languageKey) {
    Group group(languageKey);
    for (const auto& [key, text] : pairs) {
        group.addItem(Item(key, text));
    }
    return group;
}

Translation::Translation() {
    const std::pair<const char*, TranslationPairs (*)()> languages[] = {
        {"en", English::getTranslation},        {"en-GB", EnglishGB::getTranslation},
        {"de", German::getTranslation},         {"es", Spanish::getTranslation},
        {"fr", French::getTranslation},         {"it", Italian::getTranslation},
        {"ja", Japanese::getTranslation},       {"pt", PortugueseBR::getTranslation},
        {"zh-TW", ChineseTrad::getTranslation}, {"zh-CN", ChineseSimp::getTranslation},
        {"ar", Arabic::getTranslation},         {"nl", Dutch::getTranslation},
        {"ko", Korean::getTranslation},         {"pl", Polish::getTranslation},
        {"ru", Russian::getTranslation},        {"th", Thai::getTranslation},
        {"tr", Turkish::getTranslation},        {"es-419", SpanishLatinAmerica::getTranslation},
    };
    for (const auto& [key, table] : languages) {
        translations.push_back(createGroupWithTranslations(table(), key));
    }
}

std::string Translation::getTranslationFor(const std::string& key,
                                           const std::string& language) const {
    if (key.empty()) {
        return {};
    }
    const std::string fallback = translations.front().getTranslationFor(key);
    for (const Group& group : translations) {
        if (group.getLanguage() != language) {
            continue;
        }
        const std::string& text = group.getTranslationFor(key);
        if (text != notFound) {
            return text;
        }
    }
    return fallback;
}

std::string fillTemplate(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0, start = 0;
    for (std::size_t at; (at = text.find("%@", start)) != std::string::npos; start = at + 2) {
        out += text.substr(start, at - start);
        if (next < values.size()) {
            out += values[next++];
        }
    }
    return out + text.substr(start);
}

TranslationPairs pairsOf(const char* const (&texts)[72]) {
    TranslationPairs pairs;
    for (std::size_t i = 0; i < 72; ++i) {
        pairs.emplace_back(catalogueKeys[i], texts[i]);
    }
    return pairs;
}

const char* const catalogueKeys[72] = {
    "WindowTitleInstaller",
    "DirectoryWelcomePage",
    "DirectoryLicensePage",
    "DirectoryMultiHostPage",
    "DirectoryLocationPage",
    "DirectoryInstallationPage",
    "DirectoryFinishPage",
    "ButtonOK",
    "ButtonRetry",
    "ButtonCancel",
    "ButtonNo",
    "ButtonYes",
    "ButtonContinue",
    "ButtonBack",
    "ButtonAccept",
    "ButtonDecline",
    "ButtonInstall",
    "ButtonChange",
    "ButtonClose",
    "ButtonChoose",
    "TitleLicensePage",
    "TitleMultiPluginPage",
    "TitleMultiHostPageInstaller",
    "TitleLocationPage",
    "TitleLocationSelectPage",
    "TitleInstallationPage",
    "TitleFinishPageInstaller",
    "HostIsRunning",
    "OSVersion",
    "PreviousVersion",
    "Version",
    "MultiPluginLabel",
    "MultiHostLabel",
    "MultiHostError",
    "DestinationTopText",
    "DestinationTopText2Head",
    "DestinationTopText2Tail",
    "DestinationSelectTopText",
    "DestinationSelectSpaceText",
    "DestinationSelectBottomText",
    "DestinationSelectFolderBottomText",
    "DestinationSelectIconFreeText",
    "DestinationError",
    "InstallationLabelExtracting",
    "InstallationLabelWriting",
    "InstallationHostLabel",
    "InstallationSystemLabel",
    "SummaryText",
    "SummarySubText",
    "SummaryTextError",
    "LanguageDialog",
    "SpaceRequired",
    "SpaceAvailable",
    "SpaceError",
    "WelcomeIntro",
    "WelcomeLabel",
    "WelcomeLabel2",
    "WindowTitleUninstaller",
    "ButtonUninstall",
    "TitleMultiHostPageUninstaller",
    "RemovePref",
    "TitleFinishPageUninstaller",
    "RemovingLabel",
    "HostLabel",
    "FileLabel",
    "PreferenceLabel",
    "LicenseCheckboxTitle",
    "LicenseHyperlinkTitle",
    "LicenseHyperlinkURL",
    "LicenseTextTitle",
    "LicenseToSText",
    "LicensePrivacyText",
};

}  // namespace orvane::installer
