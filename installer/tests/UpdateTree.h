#pragma once

#include <string>
#include <utility>
#include <vector>

#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"
#include "installer/tests/HostTree.h"

namespace orvane::installer::testing {

// A machine that an earlier interactive installation left: the suite preference list with
// its hosts and users, and a state for the command-line modes over it.
struct UpdateTree : HostTree {
    std::string destination;

    explicit UpdateTree(const std::string& destinationName = "Orvane") {
        destination = mkdir("/Applications/" + destinationName);
        mkdir("/Library/Preferences");
        mkdir("/tmp");
    }

    void record(const std::vector<std::pair<std::string, std::string>>& hosts,
                const std::vector<std::pair<std::string, std::string>>& extra = {}) const {
        SuitePreferenceList list;
        list.setHosts(hosts);
        list.set("Version", "1.2.10");
        list.set("InstDir", destination);
        list.set("usercount", "0");
        for (const auto& [key, value] : extra) {
            list.set(key, value);
        }
        list.save(places.system("/Library/Preferences/Orvane.plist"));
    }

    Environment environment() const {
        return Environment{places, "ann", folder.path() + "/tmp", {}, {}};
    }
};

inline std::optional<unsigned long long> plentyOfSpace(const std::string&) {
    return 100000000000ULL;
}

}  // namespace orvane::installer::testing
