#include "installer/commands/Authorization.h"

#include <filesystem>

namespace orvane::installer {

namespace fs = std::filesystem;

namespace {

// The path with symbolic links of its folder resolved; its last part is kept as it is, so that
// removing a link never counts as changing what it points at.
fs::path resolved(const fs::path& path) {
    std::error_code ignored;
    const fs::path normal = path.lexically_normal();
    if (!normal.has_filename()) {
        return fs::weakly_canonical(normal, ignored);
    }
    return fs::weakly_canonical(normal.parent_path(), ignored) / normal.filename();
}

}  // namespace

bool Authorization::allows(const std::string& path, std::string* why) const {
    const auto refuse = [&](const std::string& reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    if (prefix.empty()) {
        return refuse("no installation prefix was chosen");
    }
    const fs::path candidate(path);
    if (!candidate.is_absolute()) {
        return refuse("\"" + path + "\" is not an absolute path");
    }
    std::error_code ignored;
    const fs::path root = fs::weakly_canonical(fs::path(prefix), ignored);
    const fs::path inside = resolved(candidate);
    const auto mismatch = std::mismatch(root.begin(), root.end(), inside.begin(), inside.end());
    if (mismatch.first != root.end() && !mismatch.first->empty()) {
        return refuse("\"" + path + "\" needs administrator rights: it lies outside the " +
                      "installation prefix \"" + prefix + "\" and this installer runs with " +
                      "its user's rights only");
    }
    return true;
}

}  // namespace orvane::installer
