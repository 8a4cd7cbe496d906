#include "platform/machine/SystemLocale.h"

#include <sys/utsname.h>

#include <wx/intl.h>

#include <cstdlib>
#include <initializer_list>

namespace orvane::machine {

std::string localeName(const char* value) {
    if (value == nullptr) {
        return std::string();
    }
    std::string name = value;
    name = name.substr(0, name.find_first_of(".@"));
    return name == "C" || name == "POSIX" ? std::string() : name;
}

std::string currentLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string name = localeName(std::getenv(variable));
        if (!name.empty()) {
            return name;
        }
    }
    return std::string();
}

std::string preferredLanguage() {
    const char* list = std::getenv("LANGUAGE");
    if (list != nullptr) {
        const std::string all = list;
        const std::string first = localeName(all.substr(0, all.find(':')).c_str());
        if (!first.empty()) {
            return first;
        }
    }
    return currentLocale();
}

std::string languageDisplayName(const std::string& locale) {
    if (locale.empty()) {
        return std::string();
    }
    const wxLanguageInfo* info = wxLocale::FindLanguageInfo(wxString::FromUTF8(locale));
    return info != nullptr ? std::string(info->Description.utf8_str()) : std::string();
}

std::string preferredLanguageName() {
    return languageDisplayName(preferredLanguage());
}

std::string currentLanguageWord() {
    const std::string name = languageDisplayName(currentLocale());
    return name.substr(0, name.find(' '));
}

std::string currentCountryCode() {
    const std::string locale = currentLocale();
    const std::size_t underscore = locale.find('_');
    return underscore == std::string::npos ? std::string() : locale.substr(underscore + 1);
}

std::string preferredLanguageCode() {
    const std::string language = preferredLanguage();
    return language.empty() ? std::string("en") : language.substr(0, language.find('_'));
}

std::string osVersionFromRelease(const std::string& release) {
    unsigned long numbers[3] = {0, 0, 0};
    std::size_t position = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t end = position;
        while (end < release.size() && release[end] >= '0' && release[end] <= '9') {
            ++end;
        }
        if (end == position) {
            break;
        }
        numbers[i] = std::strtoul(release.substr(position, end - position).c_str(), nullptr, 10);
        if (end >= release.size() || release[end] != '.') {
            break;
        }
        position = end + 1;
    }
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." +
           std::to_string(numbers[2]);
}

std::string kernelVersion() {
    utsname names;
    return osVersionFromRelease(uname(&names) == 0 ? names.release : "");
}

}  // namespace orvane::machine
