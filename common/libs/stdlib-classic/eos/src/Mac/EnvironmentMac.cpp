#include "common/libs/stdlib-classic/eos/src/Mac/EnvironmentMac.h"

#include "common/libs/stdlib-classic/eos/src/Mac/CommandLine.h"
#include "common/libs/stdlib-classic/eos/src/Mac/PasswordEntry.h"

#include <sys/utsname.h>

#include <wx/intl.h>

#include <cstdlib>

namespace lumo {
namespace eos {

namespace {

// A locale name without its encoding and modifier ("de_DE.UTF-8@euro" -> "de_DE");
// empty for the C and POSIX locales.
std::string localeName(const char* value) {
    if (value == nullptr) {
        return std::string();
    }
    std::string name = value;
    name = name.substr(0, name.find_first_of(".@"));
    return name == "C" || name == "POSIX" ? std::string() : name;
}

std::string firstLocale(std::initializer_list<const char*> variables) {
    for (const char* variable : variables) {
        std::string name = localeName(std::getenv(variable));
        if (!name.empty()) {
            return name;
        }
    }
    return std::string();
}

std::string currentLocale() {
    return firstLocale({"LC_ALL", "LC_MESSAGES", "LANG"});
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

std::string displayName(const std::string& locale) {
    if (locale.empty()) {
        return std::string();
    }
    const wxLanguageInfo* info = wxLocale::FindLanguageInfo(wxString::FromUTF8(locale));
    return info != nullptr ? std::string(info->Description.utf8_str()) : std::string();
}

}  // namespace

std::string EnvironmentMac::getUserName() {
    std::string name;
    return detail::passwordEntry(&name, nullptr) ? name : std::string();
}

std::string EnvironmentMac::getOS() {
    return "LINUX";
}

std::string EnvironmentMac::getOSVersion() {
    utsname names;
    return osVersionFromRelease(uname(&names) == 0 ? names.release : "");
}

std::string EnvironmentMac::osVersionFromRelease(const std::string& release) {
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

int EnvironmentMac::getOSVersionNumber() {
    return 0;
}

std::string EnvironmentMac::getOSCountry() {
    return displayName(preferredLanguage());
}

std::string EnvironmentMac::getOSCountryISO3166() {
    const std::string locale = currentLocale();
    const std::size_t underscore = locale.find('_');
    return underscore == std::string::npos ? std::string() : locale.substr(underscore + 1);
}

std::string EnvironmentMac::getOSLanguage() {
    const std::string name = displayName(currentLocale());
    return name.substr(0, name.find(' '));
}

std::string EnvironmentMac::getOSLanguageISO3166() {
    const std::string language = preferredLanguage();
    return language.empty() ? std::string("en") : language.substr(0, language.find('_'));
}

bool EnvironmentMac::getOSis64bit() {
    return true;
}

bool EnvironmentMac::executeApplication(const std::string& application,
                                        const std::string& arguments) {
    return detail::runProgram(detail::splitCommandLine(application + arguments));
}

void EnvironmentMac::activateCurrentProcess() {}

}  // namespace eos
}  // namespace lumo
