/*
 * Wraps POSIX calls for creating, removing and testing folders, and cuts and joins paths at the
 * "/" character. Creating or removing a folder reports failure by exception, while the queries
 * answer with false or an empty string. createPath() builds on splitPath(), joinPath() and
 * exists(), and getTempFilename() on the folder that getTempDirectory() remembers. That folder and
 * the default one sit in two static strings, and the returned pointers refer into them.
 */
#include "common/libs/stdlib-classic/filesystem/Directory.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>

namespace lumo {
namespace filesystem {

namespace {

// Empty means not chosen yet: getTempDirectory() then fills it from the environment and keeps it,
// so later changes to TEMP go unseen until setTempDirectory() gets null or an empty text.
std::string s_tmpdir;
std::string s_defaultTempDir;

}  // namespace

bool Directory::createDirectory(const char* path) {
    if (!path || !*path) {
        return false;
    }
    // An existing folder makes mkdir() fail too, so callers that accept one must test with
    // exists() first, as createPath() does.
    if (mkdir(path, 0777) != 0) {
        throw std::runtime_error("can't create directory");
    }
    return true;
}

bool Directory::eraseDirectory(const char* path) {
    if (!path || rmdir(path) != 0) {
        throw std::runtime_error("can't erase directory");
    }
    return true;
}

const char* Directory::getDefaultTempDirectory() {
    const char* folder = getenv("TEMP");
    if (!folder) {
        folder = getenv("TMP");
    }
    s_defaultTempDir = folder ? folder : "/tmp";
    return s_defaultTempDir.c_str();
}

void Directory::setTempDirectory(const char* folder) {
    s_tmpdir = folder ? folder : "";
}

const char* Directory::getTempDirectory() {
    if (s_tmpdir.empty()) {
        s_tmpdir = getDefaultTempDirectory();
    }
    return s_tmpdir.c_str();
}

bool Directory::exists(const char* path) {
    if (!path) {
        return false;
    }
    struct stat info;
    return stat(normalizePath(path).c_str(), &info) == 0 && (info.st_mode & S_IFMT) == S_IFDIR;
}

bool Directory::getFreeSpace(const char* path, double* bytes) {
    *bytes = 0;
    struct statvfs volume;
    if (!path || statvfs(path, &volume) != 0) {
        return false;
    }
    *bytes = static_cast<double>(volume.f_bsize) * static_cast<double>(volume.f_bavail);
    return true;
}

std::string Directory::baseName(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Directory::dirName(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string normalizePath(const std::string& path) {
    if (!path.empty() && path.back() == '/') {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

void splitPath(const std::string& path, std::vector<std::string>& pieces) {
    // "/a/b" gives "", "a" and "b": the text after the last slash is added outside the loop, so
    // there is always at least one piece.
    std::string::size_type start = 0;
    for (std::string::size_type slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', start)) {
        pieces.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    pieces.push_back(path.substr(start));
}

std::string joinPath(const std::string& first, const std::string& second) {
    return normalizePath(first) + "/" + normalizePath(second);
}

std::string joinPath(const std::string& first, const std::string& second,
                     const std::string& third) {
    return normalizePath(first) + "/" + normalizePath(second) + "/" + normalizePath(third);
}

void createPath(const std::string& path) {
    if (Directory::exists(path.c_str())) {
        return;
    }
    std::vector<std::string> pieces;
    splitPath(path, pieces);
    // For "/a/b" this is empty: exists("") is false, createDirectory("") returns false without
    // throwing, and joining "" with "a" then yields "/a".
    std::string current = pieces.front();
    for (std::size_t i = 0;; ++i) {
        if (!Directory::exists(current.c_str())) {
            Directory::createDirectory(current.c_str());
        }
        if (i + 1 == pieces.size()) {
            break;
        }
        current = joinPath(current, pieces[i + 1]);
    }
}

std::string driveName(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat info;
    if (!realpath(path.c_str(), resolved) || stat(resolved, &info) != 0) {
        return std::string();
    }
    // The mount point is the highest folder above the path on the same device.
    std::string mountPoint = resolved;
    // Cutting the text at the last slash gives the real parent because realpath() has resolved
    // links and ".." parts. With /mnt/data as a separate volume, /mnt/data/x climbs to /mnt/data
    // and stops, since /mnt has another st_dev.
    while (mountPoint != "/") {
        std::string::size_type slash = mountPoint.rfind('/');
        std::string parent = slash == 0 ? "/" : mountPoint.substr(0, slash);
        struct stat parentInfo;
        if (stat(parent.c_str(), &parentInfo) != 0 || parentInfo.st_dev != info.st_dev) {
            break;
        }
        mountPoint = parent;
    }
    return mountPoint;
}

std::string getExtension(const char* path) {
    std::string name = Directory::baseName(path ? path : "");
    // "a.tar.gz" gives "gz", and ".profile" gives "profile".
    std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string getTempFilename(const char* prefix) {
    // mkstemp() needs the six X characters at the end and overwrites them in place, so the name is
    // a writable string.
    std::string name =
        joinPath(Directory::getTempDirectory(), std::string(prefix ? prefix : "") + "XXXXXX");
    // Creating the file with the name closes the window in which another
    // process could take a name that was only guessed free.
    int fd = mkstemp(&name[0]);
    if (fd < 0) {
        return std::string();
    }
    close(fd);
    return name;
}

}  // namespace filesystem
}  // namespace lumo
