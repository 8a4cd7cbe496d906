#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "installer/places/Places.h"
#include "platform/testing/TestFolder.h"

namespace orvane::installer::testing {

// A machine below a test folder: the prefix with "/Applications", "/Library" and the home
// folder "/Users/ann".
struct HostTree {
    orvane_testing::TestFolder folder{"installer"};
    Places places{folder.path(), folder.path() + "/Users/ann", folder.path() + "/Resources"};

    HostTree() {
        std::filesystem::create_directories(places.preferences());
        std::filesystem::create_directories(places.system("/Applications"));
        std::filesystem::create_directories(places.resources);
    }

    // A file at a path below the prefix, its folders made.
    std::string put(const std::string& path, const std::string& content = "") const {
        const std::string full = folder.path() + path;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    std::string mkdir(const std::string& path) const {
        std::filesystem::create_directories(folder.path() + path);
        return folder.path() + path;
    }
    std::string preference(const std::string& name, const std::string& content = "") const {
        return put("/Users/ann/Library/Preferences/" + name, content);
    }
    // An application bundle with these Info.plist entries.
    std::string app(const std::string& path,
                    const std::map<std::string, std::string>& info = {}) const {
        std::string plist = "<plist version=\"1.0\"><dict>";
        for (const auto& [key, value] : info) {
            plist += "<key>" + key + "</key><string>" + value + "</string>";
        }
        put(path + "/Contents/Info.plist", plist + "</dict></plist>");
        return folder.path() + path;
    }
};

}  // namespace orvane::installer::testing
