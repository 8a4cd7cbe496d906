/*
 * Carries out the platform side of the file operations with POSIX access, Linux statx and
 * std::filesystem, reporting failure as false. The access checks judge by the process's real user
 * ID.
 */
#include "common/libs/stdlib-classic/filesystem/FSOperationsMac.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace lumo {
namespace filesystem {

bool copyFileMac(const Path& src, const Path& dst) {
    const std::string from(src.terminated());
    const std::string to(dst.terminated());
    if (from.empty() || to.empty() || access(from.c_str(), R_OK) != 0) {
        return false;
    }
    // Like a file manager's copy: files and whole folders, never over an existing item.
    std::error_code error;
    // symlink_status does not follow links, so even a link whose target is gone blocks the copy.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) {
        return false;
    }
    // Links inside a folder are recreated as links, not followed. A failure partway leaves what
    // was already copied at the destination.
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
        error);
    return !error;
}

bool creationTimeMac(const Path& path, time::Timestamp* out) {
    const char* name = path.terminated();
    if (access(name, R_OK) != 0) {
        return false;
    }
    struct statx info;
    // statx can succeed on a file system that stores no birth time, so the mask must confirm the
    // field was filled.
    if (statx(AT_FDCWD, name, 0, STATX_BTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME)) {
        return false;
    }
    // Seconds since 1970 are universal already: no zone offset belongs on them.
    *out = time::Timestamp::fromTime_t(static_cast<long>(info.stx_btime.tv_sec));
    return true;
}

bool isReadOnlyMac(const Path& path) {
    const char* name = path.terminated();
    // A missing path fails the first test and is therefore not read-only.
    return access(name, R_OK) == 0 && access(name, W_OK) != 0;
}

bool isHiddenMac(const Path&) {
    return false;
}

bool canAccessRWMac(const Path& path) {
    return access(path.terminated(), R_OK | W_OK) == 0;
}

bool canAccessRMac(const Path& path) {
    return access(path.terminated(), R_OK) == 0;
}

}  // namespace filesystem
}  // namespace lumo
