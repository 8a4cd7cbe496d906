#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::installer {

class Values;

// What an uninstallation removes, in order: the removal list (removed with everything inside)
// and the folder list (removed only when empty).
struct RemovalLists {
    std::vector<std::string> removal;
    std::vector<std::string> folders;
};

// Removes an installed collection as the suite preference list records it: the products and
// the palette from every recorded host, the stand-alone applications and the uninstaller
// from the installation folder, the preference list, the suite's and the products'
// configuration folders of the machine and of every recorded user, and the suite's
// registration with the update agent. Nothing outside the installation prefix is touched.
class Uninstall {
public:
    explicit Uninstall(Values& v) : v(v) {}

    // The recorded hosts (name, folder); none without a preference list.
    std::vector<std::pair<std::string, std::string>> hosts() const;
    // Whether a preference list records an installation.
    bool isInstalled() const;
    // With `keepPresets` the users' product folders keep everything but the configuration file.
    RemovalLists makeLists(bool keepPresets) const;
    // Removes what exists of the lists; `progress` is told each path. False when a removal
    // failed (all are still tried); `failure` then says which.
    bool remove(const RemovalLists& lists,
                const std::function<void(const std::string&)>& progress = nullptr);
    const std::string& getFailure() const { return failure; }

private:
    Values& v;
    std::string failure;
};

}  // namespace orvane::installer
