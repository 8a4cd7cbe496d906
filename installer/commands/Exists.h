#pragma once

#include <filesystem>
#include <string>

namespace orvane::installer {

// Whether anything is at a path: a file, a folder or a link, broken ones too.
inline bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace orvane::installer
