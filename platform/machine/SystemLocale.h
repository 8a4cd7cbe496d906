#pragma once

#include <string>

namespace orvane::machine {

// A locale name without its encoding and modifier ("de_DE.UTF-8@euro" -> "de_DE");
// empty for null and for the C and POSIX locales.
std::string localeName(const char* value);
// The locale of messages: the first of LC_ALL, LC_MESSAGES, LANG that names one.
std::string currentLocale();
// The first entry of LANGUAGE, else the current locale.
std::string preferredLanguage();
// The English name of a locale's language ("German (Germany)"); empty when unknown.
std::string languageDisplayName(const std::string& locale);

// The English name of the preferred language ("English (United Kingdom)").
std::string preferredLanguageName();
// The first word of the current locale's English name ("English").
std::string currentLanguageWord();
// The country code of the current locale ("US"); empty without one.
std::string currentCountryCode();
// The language code of the preferred language; "en" when there is none.
std::string preferredLanguageCode();

// major.minor.bugfix from a kernel release text such as "6.1.0-13-amd64".
std::string osVersionFromRelease(const std::string& release);
// The running kernel's release numbers, major.minor.bugfix.
std::string kernelVersion();

}  // namespace orvane::machine
