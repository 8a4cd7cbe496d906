#include "common/libs/stdlib-classic/eos/src/Core/Environment.h"

#include "common/libs/stdlib-classic/eos/src/Mac/EnvironmentMac.h"

namespace lumo {
namespace eos {

Environment* Environment::create() {
    return new Environment();
}

std::string Environment::getUserName() {
    return EnvironmentMac::getUserName();
}
std::string Environment::getOS() {
    return EnvironmentMac::getOS();
}
std::string Environment::getOSVersion() {
    return EnvironmentMac::getOSVersion();
}
int Environment::getOSVersionNumber() {
    return EnvironmentMac::getOSVersionNumber();
}
std::string Environment::getOSCountry() {
    return EnvironmentMac::getOSCountry();
}
std::string Environment::getOSCountryISO3166() {
    return EnvironmentMac::getOSCountryISO3166();
}
std::string Environment::getOSLanguage() {
    return EnvironmentMac::getOSLanguage();
}
std::string Environment::getOSLanguageISO3166() {
    return EnvironmentMac::getOSLanguageISO3166();
}
bool Environment::getOSis64bit() {
    return EnvironmentMac::getOSis64bit();
}
bool Environment::executeApplication(const std::string& application, const std::string& arguments) {
    return EnvironmentMac::executeApplication(application, arguments);
}
void Environment::activateCurrentProcess() {
    EnvironmentMac::activateCurrentProcess();
}

}  // namespace eos
}  // namespace lumo
