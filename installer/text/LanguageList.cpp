#include "installer/text/LanguageList.h"

namespace orvane::installer {

const std::vector<LanguageEntry>& languageList() {
    static const std::vector<LanguageEntry> list = {
        {"de", "Deutsch"},
        {"en", "English (United States)"},
        {"en-GB", "English (United Kingdom)"},
        {"es", "Español (España)"},
        {"es-419", "Español (Latinoamérica)"},
        {"fr", "Français (France)"},
        {"it", "Italiano"},
        {"nl", "Nederlands"},
        {"pl", "Polski"},
        {"pt", "Português (Brasil)"},
        {"tr", "Türkçe"},
        {"ru", "Pусский"},
        {"th", "ไทย"},
        {"ko", "한국어"},
        {"ja", "日本語"},
        {"zh-CN", "简体中文"},
        {"zh-TW", "繁體中文"},
        {"ar", "العربية"},
    };
    return list;
}

namespace {

const LanguageEntry* entryOf(const std::string& key) {
    for (const LanguageEntry& entry : languageList()) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<LanguageEntry> regionEntries(const std::string& regionType,
                                         const std::function<bool(const std::string&)>& supported) {
    std::vector<LanguageEntry> entries;
    if (regionType == "all") {
        for (const LanguageEntry& entry : languageList()) {
            if (supported(entry.key)) {
                entries.push_back(entry);
            }
        }
    }
    const auto single = [&](const char* key) {
        if (regionType == key) {
            entries.push_back(*entryOf(key));
        }
    };
    for (const char* key : {"en", "en-GB", "de", "es", "fr", "ja", "it", "pt"}) {
        single(key);
    }
    if (regionType == "zh") {
        entries.push_back(*entryOf("zh-CN"));
        entries.push_back(*entryOf("zh-TW"));
    }
    for (const char* key : {"ar", "nl", "ko", "pl", "ru", "th", "tr", "es-419"}) {
        single(key);
    }
    return entries;
}

std::string keyForTitle(const std::string& title) {
    for (const LanguageEntry& entry : languageList()) {
        if (entry.title == title) {
            return entry.key;
        }
    }
    return {};
}

std::pair<std::string, std::string> policyAddresses(const std::string& key,
                                                    const std::string& host) {
    const std::string segment =
        key == "en" ? std::string() : "/intl/" + (key == "pt" ? std::string("pt-BR") : key);
    return {"https://" + host + segment + "/policies/terms/",
            "https://" + host + segment + "/policies/privacy/"};
}

}  // namespace orvane::installer
