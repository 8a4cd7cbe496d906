#include "installer/places/Places.h"

#include <cstdlib>
#include <filesystem>

#include "platform/bundle/PropertyList.h"
#include "platform/machine/UserFolders.h"

namespace orvane::installer {

namespace fs = std::filesystem;

std::optional<Places> Places::fromEnvironment() {
    const char* prefix = std::getenv("ORVANE_INSTALL_PREFIX");
    if (!prefix || *prefix != '/') {
        return std::nullopt;
    }
    std::string name;
    if (!machine::passwordEntry(&name, nullptr) || name.empty()) {
        name = "user";
    }
    const char* resources = std::getenv("ORVANE_INSTALLER_RESOURCES");
    return Places{prefix, std::string(prefix) + "/Users/" + name, resources ? resources : ""};
}

template <class Match>
std::optional<std::string> ApplicationLookup::search(const Match& match) const {
    const fs::path applications = places.system("/Applications");
    std::error_code error;
    for (fs::directory_iterator it(applications, error), end; !error && it != end;
         it.increment(error)) {
        if (match(it->path())) {
            return it->path().string();
        }
        if (!it->is_directory(error) || it->path().extension() == ".app") {
            continue;
        }
        std::error_code inner;
        for (fs::directory_iterator sub(it->path(), inner); !inner && sub != end;
             sub.increment(inner)) {
            if (match(sub->path())) {
                return sub->path().string();
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ApplicationLookup::byName(const std::string& name) const {
    return search([&](const fs::path& path) {
        std::error_code ignored;
        return path.filename() == name && fs::is_directory(path, ignored);
    });
}

std::optional<std::string> ApplicationLookup::byIdentifier(const std::string& identifier) const {
    return search([&](const fs::path& path) {
        if (path.extension() != ".app") {
            return false;
        }
        try {
            return bundle::PropertyList::load((path / "Contents/Info.plist").string())
                       .value("CFBundleIdentifier") == identifier;
        } catch (const std::exception&) {
            return false;
        }
    });
}

}  // namespace orvane::installer
