/*
 * Checks what the program reports about its Linux host and how it starts other programs. Version
 * and command line parsing are tested on fixed tables, the locale through environment variables
 * set for the test, and program launching by really running small system tools and looking at
 * their outcome. The last case covers file name ordering and display names.
 */
#include "common/libs/stdlib-classic/eos/src/Core/Environment.h"
#include "common/libs/stdlib-classic/eos/src/Mac/EnvironmentMac.h"
#include "common/libs/stdlib-classic/eos/src/Mac/ObjCHelper.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/tests/ScopedEnvironment.h"
#include "platform/machine/CommandLine.h"
#include "platform/machine/SystemLocale.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

using lumo::eos::Environment;
using lumo::eos::EnvironmentMac;
using orvane::machine::splitCommandLine;

namespace {

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

TEST(Environment, OperatingSystemNameAndVersion) {
    EXPECT_EQ(Environment::getOS(), "LINUX");
    EXPECT_EQ(Environment::getOSVersionNumber(), 0);
    EXPECT_TRUE(Environment::getOSis64bit());
    const std::string version = Environment::getOSVersion();
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_NE(version, "0.0.0");

    struct Case {
        const char* release;
        const char* version;
    };
    // At most three numeric parts are kept and missing ones are filled with 0, so "5.15" gives
    // "5.15.0". A text that does not start with a number gives "0.0.0".
    const Case cases[] = {
        {"6.1.0-13-amd64", "6.1.0"},
        {"6.18.44-fc-v3296", "6.18.44"},
        {"5.15", "5.15.0"},
        {"4.19.0", "4.19.0"},
        {"", "0.0.0"},
        {"x.1", "0.0.0"},
        {"10.9.5.7", "10.9.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orvane::machine::osVersionFromRelease(c.release), c.version) << c.release;
    }
    std::unique_ptr<Environment> object(Environment::create());
    EXPECT_NE(object, nullptr);
}

TEST(Environment, LocaleFromTheEnvironment) {
    ScopedEnvironment environment;
    // LC_ALL and LC_MESSAGES outrank LANG, so a value inherited from the caller would change the
    // results.
    environment.unset("LC_ALL");
    environment.unset("LC_MESSAGES");
    // The two variables feed different getters. LANG supplies "DE" and "German"; the first entry
    // of LANGUAGE supplies "pt" and "Portuguese (Brazil)", which getOSCountry returns although it
    // is a language name.
    environment.set("LANGUAGE", "pt_BR:de");
    environment.set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Environment::getOSCountryISO3166(), "DE");
    EXPECT_EQ(Environment::getOSLanguage(), "German");
    EXPECT_EQ(Environment::getOSCountry(), "Portuguese (Brazil)");
    EXPECT_EQ(Environment::getOSLanguageISO3166(), "pt");

    environment.unset("LANGUAGE");
    // The C locale names neither a language nor a country, so three getters return nothing and the
    // language code falls back to "en".
    environment.set("LANG", "C.UTF-8");
    EXPECT_EQ(Environment::getOSCountryISO3166(), "");
    EXPECT_EQ(Environment::getOSLanguage(), "");
    EXPECT_EQ(Environment::getOSCountry(), "");
    EXPECT_EQ(Environment::getOSLanguageISO3166(), "en");
}

TEST(Environment, CommandTextIsSplitWithoutShellExpansion) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    // Quotes and backslashes group characters, and a pair of empty quotes still makes an empty
    // word. Shell signs stay ordinary text, as in "$HOME;". An unclosed quote gives an empty list,
    // the same result as empty text.
    const Case cases[] = {
        {"app -x", {"app", "-x"}},
        {"app-x", {"app-x"}},
        {"  a\t b  ", {"a", "b"}},
        {"\"/My Apps/app\" 'one two' three\\ four", {"/My Apps/app", "one two", "three four"}},
        {"a \"say \\\"hi\\\"\" ''", {"a", "say \"hi\"", ""}},
        {"echo $HOME; rm -rf x | y `z`", {"echo", "$HOME;", "rm", "-rf", "x", "|", "y", "`z`"}},
        {"unbalanced \"quote", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitCommandLine(c.text), c.words) << c.text;
    }
}

TEST(Environment, ExecuteApplicationReportsTheProgramsOutcome) {
    // The two texts are joined without a separator: "tr" + "ue" runs "true".
    EXPECT_TRUE(Environment::executeApplication("tr", "ue"));
    // The space before -x is needed because nothing is put between the two texts.
    EXPECT_TRUE(Environment::executeApplication("true", " -x"));
    EXPECT_FALSE(Environment::executeApplication("false", ""));
    // Any exit status other than 0 counts as failure, as do a program that does not exist and an
    // empty command.
    EXPECT_FALSE(Environment::executeApplication("sh", " -c 'exit 3'"));
    EXPECT_FALSE(Environment::executeApplication("no-such-program-orvane", ""));
    EXPECT_FALSE(Environment::executeApplication("", ""));

    // Shell operators and substitutions in the arguments are plain words: nothing else runs.
    TempFolder folder;
    const std::string injected = folder.file("injected");
    EXPECT_TRUE(Environment::executeApplication(
        "echo", " words; touch " + injected + " && touch $(touch " + injected + ")"));
    EXPECT_FALSE(exists(injected));
    // The single quotes keep the path as one argument; without them touch would get two names and
    // "a b" would not exist.
    EXPECT_TRUE(Environment::executeApplication("touch", " '" + folder.file("a b") + "'"));
    EXPECT_TRUE(exists(folder.file("a b")));
}

TEST(Environment, FinderOrder) {
    using lumo::eos::compareLikeFinder;
    using lumo::eos::ObjCFunctionsWrapper::compareLikeFinderWrapper;
    // Digit runs compare as numbers: 9 is below 10, though the character "9" sorts after "1".
    EXPECT_EQ(compareLikeFinder("file9", "file10"), -1);
    EXPECT_EQ(compareLikeFinder("file10", "file9"), 1);
    EXPECT_EQ(compareLikeFinder("a", "A"), 0);
    // The wrapper gives the opposite sign for the same pair, so the two functions cannot stand in
    // for each other.
    EXPECT_EQ(compareLikeFinderWrapper("file9", "file10"), 1);
    EXPECT_EQ(lumo::eos::ObjCFunctionsWrapper::stdPathStringToNSDisplayString("a:b/c"), "a/b/c");
}
