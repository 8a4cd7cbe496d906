/*
 * Recognises one file behind two options by what the paths lead to, not by how they are spelled.
 * Each path's identity is compared with those of the paths before it, and the first match throws.
 */
#include "host/run/DistinctFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

namespace orvane::host {
namespace {

struct Identity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string resolved;

    bool operator==(const Identity& o) const {
        return exists == o.exists &&
               (exists ? device == o.device && inode == o.inode : resolved == o.resolved);
    }
};

Identity identityOf(const std::string& path) {
    Identity identity;
    struct stat status {};
    // stat follows symbolic links, so a link and its target get the same identity.
    if (stat(path.c_str(), &status) == 0) {
        identity.exists = true;
        identity.device = status.st_dev;
        identity.inode = status.st_ino;
        return identity;
    }
    std::error_code ignored;
    // For a file still to be created, "./new.tif" and "new.tif" both resolve to one absolute path.
    // Only the part that exists has its links resolved.
    identity.resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    return identity;
}

}  // namespace

void checkDistinctFiles(const std::vector<NamedFile>& files) {
    std::vector<std::pair<const NamedFile*, Identity>> seen;
    for (const NamedFile& file : files) {
        if (file.path.empty()) {
            continue;
        }
        const Identity identity = identityOf(file.path);
        for (const auto& [other, otherIdentity] : seen) {
            if (otherIdentity == identity) {
                throw std::invalid_argument(std::string(other->option) + " and " + file.option +
                                            " name the same file (" + file.path + ")");
            }
        }
        seen.emplace_back(&file, identity);
    }
}

}  // namespace orvane::host
