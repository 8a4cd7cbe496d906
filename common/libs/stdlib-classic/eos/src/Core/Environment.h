#pragma once

#include <string>

namespace lumo {
namespace eos {

// User, operating system and locale; every operation is EnvironmentMac's.
class Environment {
public:
    // A new, empty object that the caller deletes.
    static Environment* create();

    static std::string getUserName();
    static std::string getOS();
    static std::string getOSVersion();
    static int getOSVersionNumber();
    static std::string getOSCountry();
    static std::string getOSCountryISO3166();
    static std::string getOSLanguage();
    static std::string getOSLanguageISO3166();
    static bool getOSis64bit();
    static bool executeApplication(const std::string& application, const std::string& arguments);
    static void activateCurrentProcess();
};

}  // namespace eos
}  // namespace lumo
