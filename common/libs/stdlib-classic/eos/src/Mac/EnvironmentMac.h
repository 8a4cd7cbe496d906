#pragma once

#include <string>

namespace lumo {
namespace eos {

// What the process runs on and for whom. Missing values give empty texts.
class EnvironmentMac {
public:
    static std::string getUserName();
    // "LINUX".
    static std::string getOS();
    // The kernel's release numbers as major.minor.bugfix.
    static std::string getOSVersion();
    static int getOSVersionNumber();
    // Display name of the user's first preferred language.
    static std::string getOSCountry();
    // Country code of the current locale ("US").
    static std::string getOSCountryISO3166();
    // First word of the current locale's display name ("English").
    static std::string getOSLanguage();
    // Language code of the user's first preferred language; "en" when none.
    static std::string getOSLanguageISO3166();
    static bool getOSis64bit();
    // Runs the program named by the first word of application + arguments (joined
    // without a separator) with the other words as its arguments, without a
    // shell; true when it ran and exited with status 0.
    static bool executeApplication(const std::string& application, const std::string& arguments);
    // Nothing to do without a process manager; the window system raises windows.
    static void activateCurrentProcess();
};

}  // namespace eos
}  // namespace lumo
