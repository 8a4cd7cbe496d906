#include "common/libs/stdlib/filesystem/DirectoryReader.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "common/libs/stdlib/filesystem/Directory.h"
#include "common/libs/stdlib/filesystem/File.h"

namespace lumo {
namespace filesystem {

namespace {

constexpr size_t kPathBuffer = 1024;
// An information file larger than this is no bundle's.
constexpr int64_t kMaxBundleInfo = 1 << 20;

// A folder is an application bundle when its Contents/Info.plist names at least 3 of the keys
// that every bundle carries.
bool isBundle(const char* folder) {
    static const char* const kKeys[] = {"CFBundleExecutable",   "CFBundleIdentifier",
                                        "CFBundleName",         "CFBundlePackageType",
                                        "CFBundleShortVersion", "CFBundleShortVersionString",
                                        "CFBundleVersion"};
    const std::string info = std::string(folder) + "/Contents/Info.plist";
    if (File::Size(info.c_str()) > kMaxBundleInfo) {
        return false;
    }
    std::string text;
    try {
        readFile(info, text);
    } catch (const std::runtime_error&) {
        return false;
    }
    int found = 0;
    for (const char* key : kKeys) {
        if (text.find("<key>" + std::string(key) + "</key>") != std::string::npos) {
            ++found;
        }
    }
    return found >= 3;
}

DirEntry makeEntry(const char* fullPath, const char* name, const struct stat& info) {
    DirEntry entry;
    entry.fullPath = fullPath;
    entry.name = name;
    entry.modTime64 = info.st_mtime;
    entry.modTime = static_cast<int32_t>(entry.modTime64);
    entry.size = static_cast<uint32_t>(info.st_size);
    entry.readOnly = !isWritable(info);
    entry.reserved1 = false;
    entry.reserved2 = false;
    entry.isLink = false;
    return entry;
}

}  // namespace

bool ListGetter::onFile(const DirEntry& entry) {
    if (_files) {
        _files->push_back(entry.name);
    }
    return true;
}

bool ListGetter::onDirectory(const DirEntry& entry) {
    if (_directories) {
        _directories->push_back(entry.name);
    }
    return true;
}

const char* dirReadResultName(int result) {
    switch (result) {
        case Ok:
            return "Ok";
        case ErrCantOpenDirectory:
            return "ErrCantOpenDirectory";
        case ErrFileNameTooLong:
            return "ErrFileNameTooLong";
        case ErrReadDirectory:
            return "ErrReadDirectory";
        default:
            return "ErrUnknown";
    }
}

DirReadResult DirectoryReader::read(const char* path, const char* pattern) {
    DIR* dir = path ? opendir(path) : nullptr;
    if (!dir) {
        return ErrCantOpenDirectory;
    }
    char fullPath[kPathBuffer];
    while (struct dirent* item = readdir(dir)) {
        const char* name = item->d_name;
        if (!*name || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
            continue;
        }
        // A path cut to the buffer would name another entry, which a getter might delete.
        const int length = snprintf(fullPath, sizeof(fullPath), "%s/%s", path, name);
        struct stat info;
        if (length < 0 || static_cast<size_t>(length) >= sizeof(fullPath) ||
            stat(fullPath, &info) != 0) {
            const int error = length >= 0 && static_cast<size_t>(length) >= sizeof(fullPath)
                                  ? ENAMETOOLONG
                                  : errno;
            printf("error: %s while reading dir %s\n", strerror(error), path);
            continue;
        }
        const bool folder = S_ISDIR(info.st_mode);
        const bool file = S_ISREG(info.st_mode) || (folder && isBundle(fullPath));
        if (!file && !folder) {
            continue;
        }
        if (file && pattern && !File::matchExtension(name, pattern)) {
            continue;
        }
        const DirEntry entry = makeEntry(_fullPaths ? fullPath : nullptr, name, info);
        if (file) {
            _getter->onFile(entry);
        } else {
            _getter->onDirectory(entry);
        }
    }
    closedir(dir);
    return Ok;
}

void listDirectory(const char* path, std::vector<std::string>* directories,
                   std::vector<std::string>* files) {
    ListGetter getter(directories, files);
    DirectoryReader(false, &getter).read(path, nullptr);
}

bool isWritable(const struct stat& info) {
    if (info.st_mode & S_IWOTH) {
        return true;
    }
    if ((info.st_mode & S_IWGRP) && info.st_gid == getegid()) {
        return true;
    }
    return (info.st_mode & S_IWUSR) && info.st_uid == geteuid();
}

}  // namespace filesystem
}  // namespace lumo
