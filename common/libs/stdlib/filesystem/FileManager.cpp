#include "common/libs/stdlib/filesystem/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/libs/stdlib/filesystem/NativePath.h"

namespace lumo {
namespace filesystem {

namespace {

// Well-formed UTF-8 without zero bytes: the only paths the desktop can name.
bool validUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t continuations;
        if (lead == 0) {
            return false;
        } else if (lead < 0x80) {
            continuations = 0;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
        } else {
            return false;
        }
        for (size_t k = 1; k <= continuations; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += continuations + 1;
    }
    return true;
}

bool accessible(const Path& path, int mode) {
    const std::string native = nativePath(path);
    return validUtf8(native) && ::access(native.c_str(), mode) == 0;
}

}  // namespace

bool copyFileMac(const Path& source, const Path& destination) {
    if (!accessible(source, R_OK)) {
        return false;
    }
    const std::string to = nativePath(destination);
    if (!validUtf8(to)) {
        return false;
    }
    std::error_code error;
    std::filesystem::copy(nativePath(source), to, std::filesystem::copy_options::recursive, error);
    return !error;
}

bool creationTimeMac(const Path& path, lumo::time::Timestamp& out) {
    if (!accessible(path, R_OK)) {
        return false;
    }
    struct statx info;
    if (::statx(AT_FDCWD, nativePath(path).c_str(), 0, STATX_BTIME, &info) != 0 ||
        (info.stx_mask & STATX_BTIME) == 0) {
        return false;
    }
    const std::time_t seconds = static_cast<std::time_t>(info.stx_btime.tv_sec);
    std::tm local;
    if (::localtime_r(&seconds, &local) == nullptr) {
        return false;
    }
    out = lumo::time::Timestamp::fromTime_t(static_cast<long>(seconds + local.tm_gmtoff));
    return true;
}

bool isReadOnlyMac(const Path& path) {
    return accessible(path, R_OK) && !accessible(path, W_OK);
}

bool isHiddenMac(const Path& path) {
    const std::string native = nativePath(path);
    if (!validUtf8(native)) {
        return false;
    }
    const std::filesystem::path item(native);
    std::ifstream list(item.parent_path() / ".hidden");
    const std::string name = item.filename().string();
    std::string line;
    while (std::getline(list, line)) {
        if (!name.empty() && line == name) {
            return true;
        }
    }
    return false;
}

bool canAccessRWMac(const Path& path) {
    return accessible(path, R_OK | W_OK);
}

bool canAccessRMac(const Path& path) {
    return accessible(path, R_OK);
}

}  // namespace filesystem
}  // namespace lumo
