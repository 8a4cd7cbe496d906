#pragma once

#include <optional>
#include <string>

namespace orvane::installer {

// Where the absolute places of an installation lie. The installer runs with its user's rights,
// so "/Applications", "/Library" and the users' folders ("/Users/NAME") all lie below one
// chosen prefix, `root`; the user's home folder is one of them.
struct Places {
    std::string root;       // the prefix; "/Library/Preferences" is root + "/Library/Preferences"
    std::string home;       // the running user's home folder
    std::string resources;  // the installer's resource folder

    // An absolute place of the platform ("/Library/Preferences") below the prefix.
    std::string system(const std::string& absolute) const { return root + absolute; }
    std::string preferences() const { return home + "/Library/Preferences"; }

    // The prefix from $ORVANE_INSTALL_PREFIX and the home "/Users/NAME" below it for the
    // running user, the resources from $ORVANE_INSTALLER_RESOURCES; none without a prefix.
    static std::optional<Places> fromEnvironment();
};

// Looks host applications up in the prefix's "/Applications", as the system's application
// lookup would: by bundle name or by bundle identifier, one folder level deep at most.
class ApplicationLookup {
public:
    explicit ApplicationLookup(const Places& places) : places(places) {}
    std::optional<std::string> byName(const std::string& name) const;
    std::optional<std::string> byIdentifier(const std::string& identifier) const;

private:
    template <class Match>
    std::optional<std::string> search(const Match& match) const;

    const Places& places;
};

}  // namespace orvane::installer
