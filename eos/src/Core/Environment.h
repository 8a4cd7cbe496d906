#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::eos {

// User, operating system and locale of the process, and launching a program. No state;
// every operation is static and defined by this machine's back end (`EnvironmentMac.cpp`).
// Missing values give the empty text.
class Environment {
public:
    // An empty object, owned by the caller.
    static Environment* create();

    static text::FastString<char> getUserName();
    // "LINUX".
    static text::FastString<char> getOS();
    // The kernel's release numbers, major.minor.bugfix.
    static text::FastString<char> getOSVersion();
    static int getOSVersionNumber();
    // The English name of the user's first preferred language.
    static text::FastString<char> getOSCountry();
    // The first word of the current locale's English name ("English").
    static text::FastString<char> getOSLanguage();
    // The language code of the first preferred language; "en" when none.
    static text::FastString<char> getOSLanguageISO3166();
    // The current locale's country code ("US").
    static text::FastString<char> getOSCountryISO3166();
    static bool getOSis64bit();
    // Runs the program named by the first word of `application` followed straight by
    // `arguments`, the other words being its arguments, without a shell; true when it
    // ran and exited with status 0.
    static bool executeApplication(const text::FastString<char>& application,
                                   const text::FastString<char>& arguments);
    // The window system raises windows itself: nothing to do.
    static void activateCurrentProcess();
};

}  // namespace lumo::eos
