#include "common/libs/stdlib/filesystem/FileOperations.h"

#include <boost/filesystem/operations.hpp>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FileManager.h"
#include "common/libs/stdlib/filesystem/NativePath.h"

namespace lumo {
namespace filesystem {

namespace fs = boost::filesystem;

namespace {

typedef boost::system::error_code ErrorCode;

Path reasonOf(const ErrorCode& error) {
    return Path(error.message());
}

[[noreturn]] void fail(const Path& path, const ErrorCode& error) {
    throw FSException("\"" + path + "\" " + reasonOf(error));
}

Path twoPathMessage(const Path& source, const Path& destination) {
    return "src \"" + source + "\" dst\"" + destination + "\" ";
}

// Throws for an error other than "not found".
fs::file_status statusOf(const Path& path) {
    ErrorCode error;
    const fs::file_status status = fs::status(nativePath(path), error);
    if (status.type() == fs::status_error) {
        fail(path, error);
    }
    return status;
}

}  // namespace

bool exists(const Path& path) {
    ErrorCode error;
    const fs::file_status status = fs::status(nativePath(path), error);
    if (status.type() == fs::status_error) {
        LUMO_LOGF(WARNING, "File possibly not there: %*") % reasonOf(error);
        return false;
    }
    return status.type() != fs::file_not_found;
}

bool isDirectory(const Path& path) {
    return statusOf(path).type() == fs::directory_file;
}

bool isDirectoryEmpty(const Path& path) {
    ErrorCode error;
    const bool empty = fs::is_empty(nativePath(path), error);
    if (error) {
        fail(path, error);
    }
    return empty;
}

uint64_t size(const Path& path) {
    ErrorCode error;
    const uintmax_t bytes = fs::file_size(nativePath(path), error);
    if (error) {
        fail(path, error);
    }
    return bytes;
}

lumo::time::Timestamp lastWriteTime(const Path& path) {
    ErrorCode error;
    const std::time_t seconds = fs::last_write_time(nativePath(path), error);
    if (error) {
        fail(path, error);
    }
    return lumo::time::Timestamp::fromTime_t(seconds);
}

lumo::time::Timestamp creationTime(const Path& path) {
    lumo::time::Timestamp created;
    if (!creationTimeMac(path, created)) {
        throw FSException("\"" + path + "\" couldn't retrieve creation time");
    }
    return created;
}

bool isReadOnly(const Path& path) {
    return isReadOnlyMac(path);
}

bool isHidden(const Path& path) {
    const Path name = leaf(path);
    if (!name.empty() && name[0] == '.') {
        return true;
    }
    return isHiddenMac(path);
}

bool canAccessRW(const Path& path) {
    return canAccessRWMac(path);
}

bool canAccessR(const Path& path) {
    return canAccessRMac(path);
}

void copyFile(const Path& source, const Path& destination) {
    if (!copyFileMac(source, destination)) {
        throw FSException(twoPathMessage(source, destination) + "Couldn't copy file");
    }
}

void move(const Path& source, const Path& destination) {
    ErrorCode error;
    fs::rename(nativePath(source), nativePath(destination), error);
    if (error) {
        throw FSException(twoPathMessage(source, destination) + reasonOf(error));
    }
}

void remove(const Path& path) {
    ErrorCode error;
    fs::remove_all(nativePath(path), error);
    if (error && error != boost::system::errc::no_such_file_or_directory) {
        fail(path, error);
    }
}

void createDirectory(const Path& path) {
    createDirectories(path);
}

void createDirectories(const Path& path) {
    ErrorCode error;
    fs::create_directories(nativePath(path), error);
    if (error) {
        fail(path, error);
    }
}

}  // namespace filesystem
}  // namespace lumo
