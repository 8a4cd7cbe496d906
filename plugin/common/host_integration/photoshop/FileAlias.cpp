/*
 * Turns paths into aliases and back, where an alias is a host handle holding the bytes of the full
 * path without a closing zero. Both ways of making one end in makeAlias(), and fullPath() reads
 * the bytes back, provided that the path still exists on disk. Code 0 means success.
 */
#include "plugin/common/host_integration/photoshop/FileAlias.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::photoshop {
namespace {

// Counted in UTF-16 units, not bytes: "é" takes two bytes in UTF-8 but counts as one.
constexpr int64_t kMaxNameUnits = 255;

int32_t makeAlias(const PSHandleSuite1* handles, const std::string& folder, const std::string& name,
                  AliasHandle* alias) {
    if (alias == nullptr) {
        return 0;
    }
    // The folder is resolved first; a name is checked before anything is made.
    char resolved[PATH_MAX];
    struct stat info {};
    // realpath() makes the folder absolute and follows links, so it must exist. An empty folder
    // fails, and with it a bare name without a slash.
    if (folder.empty() || realpath(folder.c_str(), resolved) == nullptr ||
        stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode)) {
        return kFolderNotFound;
    }
    const int64_t units = utf16Length(name);
    // Malformed UTF-8 arrives here as -1. An empty name passes and yields the folder itself.
    if (units < 0 || units > kMaxNameUnits || name.find('/') != std::string::npos) {
        return kBadFileName;
    }
    std::string path = resolved;
    // The root folder resolves to "/" and needs no second slash.
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    Handle made = handles != nullptr ? handles->New(static_cast<int32>(path.size())) : nullptr;
    if (made == nullptr) {
        return kPathTooLong;
    }
    std::memcpy(*made, path.data(), path.size());
    *alias = made;
    // A missing file still leaves the caller with a new alias; the earlier failures leave `*alias`
    // untouched.
    return stat(path.c_str(), &info) == 0 ? 0 : kFileNotFound;
}

}  // namespace

int64_t utf16Length(const std::string& text) {
    int64_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes, 0xC0, 0xC1 and anything from 0xF5 up cannot start a character and
        // get length 0.
        const size_t length = lead < 0x80                   ? 1
                              : lead >= 0xC2 && lead < 0xE0 ? 2
                              : lead >= 0xE0 && lead < 0xF0 ? 3
                              : lead >= 0xF0 && lead < 0xF5 ? 4
                                                            : 0;
        if (length == 0 || i + length > text.size()) {
            return -1;
        }
        // Strips the length bits from the lead byte. For C3 A9: 0xC3 & 0x1F = 3, then 3 << 6 |
        // 0x29 = 0xE9.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return -1;
            }
            cp = cp << 6 | (next & 0x3F);
        }
        // The smallest code point for each length rejects overlong forms: E0 80 80 decodes to 0,
        // below 0x800.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return -1;
        }
        units += cp >= 0x10000 ? 2 : 1;
        i += length;
    }
    return units;
}

int32_t AliasFromPath(const PSHandleSuite1* handles, const char* path, AliasHandle* alias) {
    const std::string text = path != nullptr ? path : "";
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
        return makeAlias(handles, "", text, alias);
    }
    // The slash stays with the folder, so "/name" gives "/" and not an empty folder.
    return makeAlias(handles, text.substr(0, slash + 1), text.substr(slash + 1), alias);
}

int32_t AliasFromFolderAndName(const PSHandleSuite1* handles, const char* folder, const char* name,
                               AliasHandle* alias) {
    return makeAlias(handles, folder != nullptr ? folder : "", name != nullptr ? name : "", alias);
}

int32_t fullPath(const PSHandleSuite1* handles, AliasHandle alias, char* buffer, uint32_t size) {
    if (buffer == nullptr) {
        return 0;
    }
    if (size > 0) {
        buffer[0] = '\0';
    }
    const int32 length = handles != nullptr && alias != nullptr ? handles->GetSize(alias) : -1;
    struct stat info {};
    const std::string path = length > 0 ? std::string(*alias, size_t(length)) : std::string();
    // stat() would stop at an embedded zero and check a shorter path than the one stored.
    if (path.empty() || path.find('\0') != std::string::npos || stat(path.c_str(), &info) != 0) {
        LUMO_LOGF(INFO, "Photoshop call %* returned %*") % "GetFullPath ResolveAlias" %
            kFileNotFound;
        return kFileNotFound;
    }
    // The closing zero needs a byte too, so a path of exactly `size` bytes does not fit.
    if (path.size() + 1 > size) {
        LUMO_LOGF(INFO, "Photoshop call %* returned %*") % "GetFullPath MakePath" % kPathTooLong;
        return kPathTooLong;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}

std::string fullPathString(const PSHandleSuite1* handles, AliasHandle alias) {
    // Paths of 1024 bytes or more come back empty, just like missing files.
    char buffer[1024];
    return fullPath(handles, alias, buffer, sizeof buffer) == 0 ? std::string(buffer)
                                                                : std::string();
}

}  // namespace lumo::photoshop
