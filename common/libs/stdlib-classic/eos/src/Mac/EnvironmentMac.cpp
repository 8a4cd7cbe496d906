#include "common/libs/stdlib-classic/eos/src/Mac/EnvironmentMac.h"

#include "platform/machine/CommandLine.h"
#include "platform/machine/SystemLocale.h"
#include "platform/machine/UserFolders.h"

namespace lumo {
namespace eos {

std::string EnvironmentMac::getUserName() {
    std::string name;
    return orvane::machine::passwordEntry(&name, nullptr) ? name : std::string();
}

std::string EnvironmentMac::getOS() {
    return "LINUX";
}

std::string EnvironmentMac::getOSVersion() {
    return orvane::machine::kernelVersion();
}

int EnvironmentMac::getOSVersionNumber() {
    return 0;
}

std::string EnvironmentMac::getOSCountry() {
    return orvane::machine::preferredLanguageName();
}

std::string EnvironmentMac::getOSCountryISO3166() {
    return orvane::machine::currentCountryCode();
}

std::string EnvironmentMac::getOSLanguage() {
    return orvane::machine::currentLanguageWord();
}

std::string EnvironmentMac::getOSLanguageISO3166() {
    return orvane::machine::preferredLanguageCode();
}

bool EnvironmentMac::getOSis64bit() {
    return true;
}

bool EnvironmentMac::executeApplication(const std::string& application,
                                        const std::string& arguments) {
    return orvane::machine::runCommandLine(application + arguments);
}

void EnvironmentMac::activateCurrentProcess() {}

}  // namespace eos
}  // namespace lumo
