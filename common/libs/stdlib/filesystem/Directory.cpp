#include "common/libs/stdlib/filesystem/Directory.h"

#include <fcntl.h>
#include <mntent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>

#include "common/libs/stdlib/filesystem/File.h"

namespace lumo {
namespace filesystem {

namespace {

std::string& tempDirectory() {
    static std::string s_folder;
    return s_folder;
}

std::string& defaultTempDirectory() {
    static std::string s_folder;
    return s_folder;
}

bool sameDevice(const std::string& a, dev_t device) {
    struct stat info;
    return stat(a.c_str(), &info) == 0 && info.st_dev == device;
}

}  // namespace

bool Directory::createDirectory(const char* path) {
    if (!path || !*path) {
        return false;
    }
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
    defaultTempDirectory() = folder ? folder : "/tmp";
    return defaultTempDirectory().c_str();
}

void Directory::setTempDirectory(const char* path) {
    tempDirectory() = path ? path : "";
}

const char* Directory::getTempDirectory() {
    if (tempDirectory().empty()) {
        tempDirectory() = getDefaultTempDirectory();
    }
    return tempDirectory().c_str();
}

bool Directory::exists(const char* path) {
    if (!path) {
        return false;
    }
    struct stat info;
    return stat(normalizePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Directory::getFreeSpace(const char* path, double* bytes) {
    struct statfs info;
    if (!path || statfs(path, &info) != 0) {
        if (bytes) {
            *bytes = 0;
        }
        return false;
    }
    if (bytes) {
        *bytes = static_cast<double>(info.f_bsize) * static_cast<double>(info.f_bavail);
    }
    return true;
}

std::string Directory::baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Directory::dirName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string normalizePath(const std::string& path) {
    if (!path.empty() && path.back() == '/') {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

void splitPath(const std::string& path, std::vector<std::string>& parts) {
    size_t begin = 0;
    for (;;) {
        const size_t slash = path.find('/', begin);
        if (slash == std::string::npos) {
            parts.push_back(path.substr(begin));
            return;
        }
        parts.push_back(path.substr(begin, slash - begin));
        begin = slash + 1;
    }
}

std::string joinPath(const std::string& a, const std::string& b) {
    return normalizePath(a) + "/" + normalizePath(b);
}

std::string joinPath(const std::string& a, const std::string& b, const std::string& c) {
    return normalizePath(a) + "/" + normalizePath(b) + "/" + normalizePath(c);
}

void createPath(const std::string& path) {
    if (Directory::exists(path.c_str())) {
        return;
    }
    std::vector<std::string> parts;
    splitPath(path, parts);
    std::string prefix;
    for (size_t i = 0; i < parts.size(); ++i) {
        prefix = i == 0 ? parts[0] : joinPath(prefix, parts[i]);
        if (!Directory::exists(prefix.c_str())) {
            Directory::createDirectory(prefix.c_str());
        }
    }
}

std::string driveName(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        return std::string();
    }
    // The mount point is the last entry of the mount table on the path's device that is a
    // prefix of the path (later mounts hide earlier ones).
    FILE* table = setmntent("/proc/self/mounts", "r");
    if (!table) {
        return std::string();
    }
    std::string best;
    struct mntent entry;
    char buffer[4096];
    while (getmntent_r(table, &entry, buffer, sizeof(buffer))) {
        const std::string point = entry.mnt_dir;
        const bool prefix = point == "/" || path.compare(0, point.size(), point) == 0;
        if (prefix && point.size() >= best.size() && sameDevice(point, info.st_dev)) {
            best = point;
        }
    }
    endmntent(table);
    return best;
}

std::string getExtension(const std::string& path) {
    const std::string name = Directory::baseName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string getTempFilename(const std::string& prefix) {
    std::string name = joinPath(Directory::getTempDirectory(), prefix + "XXXXXX");
    const int fd = mkstemp(&name[0]);
    if (fd < 0) {
        return std::string();
    }
    close(fd);
    return name;
}

void readFile(const std::string& path, std::string& out) {
    const int fd = File::OpenRead(path.c_str());
    if (fd < 0) {
        throw std::runtime_error("file could not open.");
    }
    const int64_t size = File::Length(fd);
    if (size < 0 || size > INT_MAX) {
        File::Close(fd);
        throw std::runtime_error("file could not read");
    }
    std::string content(static_cast<size_t>(size), '\0');
    size_t got = 0;
    while (got < content.size()) {
        const ssize_t n = read(fd, &content[got], content.size() - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    File::Close(fd);
    if (got != content.size()) {
        throw std::runtime_error("file could not read");
    }
    out.swap(content);
}

}  // namespace filesystem
}  // namespace lumo
