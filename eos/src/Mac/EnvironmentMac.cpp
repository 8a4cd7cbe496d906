/*
 * Answers the framework's questions about the system and the user by calling the platform helpers
 * and converting their std::string results to framework text. The system's name, its version
 * number and the 64-bit answer are constants; the others are asked for on each call, and nothing
 * is kept in between.
 */
#include "eos/src/Core/Environment.h"
#include "platform/machine/CommandLine.h"
#include "platform/machine/SystemLocale.h"
#include "platform/machine/UserFolders.h"

namespace lumo::eos {

namespace {

text::FastString<char> fast(const std::string& text) {
    return text::FastString<char>(text);
}

}  // namespace

Environment* Environment::create() {
    return new Environment();
}

text::FastString<char> Environment::getUserName() {
    std::string name;
    // Only the name is wanted, hence the null second argument. A failed look-up gives the empty
    // text.
    return orvane::machine::passwordEntry(&name, nullptr) ? fast(name) : text::FastString<char>();
}

text::FastString<char> Environment::getOS() {
    return text::FastString<char>("LINUX", text::MrmStatic);
}

text::FastString<char> Environment::getOSVersion() {
    return fast(orvane::machine::kernelVersion());
}

int Environment::getOSVersionNumber() {
    return 0;
}

text::FastString<char> Environment::getOSCountry() {
    return fast(orvane::machine::preferredLanguageName());
}

text::FastString<char> Environment::getOSLanguage() {
    return fast(orvane::machine::currentLanguageWord());
}

text::FastString<char> Environment::getOSLanguageISO3166() {
    return fast(orvane::machine::preferredLanguageCode());
}

text::FastString<char> Environment::getOSCountryISO3166() {
    return fast(orvane::machine::currentCountryCode());
}

bool Environment::getOSis64bit() {
    return true;
}

bool Environment::executeApplication(const text::FastString<char>& application,
                                     const text::FastString<char>& arguments) {
    // The two texts are joined with nothing between them, so the arguments must bring their own
    // leading space: "ls" and " -l" give "ls -l".
    return orvane::machine::runCommandLine(std::string(application.data(), application.length()) +
                                           std::string(arguments.data(), arguments.length()));
}

void Environment::activateCurrentProcess() {}

}  // namespace lumo::eos
