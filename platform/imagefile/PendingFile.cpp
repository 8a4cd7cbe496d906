#include "platform/imagefile/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/imagefile/InputFile.h"
#include "platform/imagefile/TemporaryCleanup.h"

namespace orvane::imagefile {
namespace {

constexpr int kCreateAttempts = 100;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A short name, so that a destination of the longest name the file system allows still
// has a temporary beside it.
std::string temporaryName(const std::string& folder) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = folder + (folder == "/" ? "" : "/") + "orvane-";
    for (int i = 0; i < 8; ++i) {
        name += letters[random() % (sizeof letters - 1)];
    }
    return name + ".tmp";
}

std::string reasonOf(int error) {
    return error == ENOSPC ? "no space left on the device" : std::strerror(error);
}

}  // namespace

PendingFile::PendingFile(std::string destination) : _destination(std::move(destination)) {
    struct stat existing {};
    const bool replaces = stat(_destination.c_str(), &existing) == 0;
    if (replaces && !S_ISREG(existing.st_mode)) {
        throw FileError(_destination + ": exists and is not a regular file");
    }
    const std::string folder = folderOf(_destination);
    {
        // Held back until the new name is registered, so that no signal comes between.
        const TerminationHeld held;
        for (int attempt = 0; attempt < kCreateAttempts && _fd < 0; ++attempt) {
            _temporary = temporaryName(folder);
            // Created as the umask allows; a replaced file's own permissions are set below.
            _fd = open(_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (_fd < 0 && errno != EEXIST) {
                break;
            }
        }
        if (_fd < 0) {
            throw FileError(_destination + ": cannot be created: " + reasonOf(errno));
        }
        try {
            _cleanup = std::make_unique<TemporaryCleanup>(_temporary);
        } catch (...) {
            close(_fd);
            unlink(_temporary.c_str());
            throw;
        }
    }
    if (replaces && fchmod(_fd, existing.st_mode & 0777) != 0) {
        const int error = errno;
        close(_fd);
        unlink(_temporary.c_str());
        throw FileError(_destination + ": cannot be created: " + reasonOf(error));
    }
}

PendingFile::~PendingFile() {
    if (_fd >= 0) {
        close(_fd);
    }
    if (_cleanup) {
        unlink(_temporary.c_str());
    }
}

bool PendingFile::write(const void* data, std::size_t bytes) {
    return writeAt(_end, data, bytes);
}

bool PendingFile::writeAt(std::uint64_t offset, const void* data, std::size_t bytes) {
    const auto* from = static_cast<const char*>(data);
    for (std::size_t done = 0; done < bytes;) {
        const ssize_t written =
            pwrite(_fd, from + done, bytes - done, static_cast<off_t>(offset + done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (_error == 0) {
                _error = written < 0 ? errno : EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    _end = std::max(_end, offset + bytes);
    return true;
}

bool PendingFile::readAt(std::uint64_t offset, void* to, std::size_t bytes) const {
    return readFully(_fd, offset, to, bytes);
}

FileError PendingFile::failure(const std::string& detail) const {
    const std::string reason = _error ? reasonOf(_error) : detail;
    return FileError(_destination + ": cannot be written" + (reason.empty() ? "" : ": " + reason));
}

void PendingFile::finishWriting() {
    const int fd = std::exchange(_fd, -1);
    // On the disk before its name is: a power cut must not leave a short file under the
    // destination's name.
    if (fsync(fd) != 0 && _error == 0) {
        _error = errno;
    }
    if (close(fd) != 0 && _error == 0) {
        _error = errno;
    }
    if (_error != 0) {
        throw failure();
    }
}

bool PendingFile::replace() {
    struct stat existing {};
    if (stat(_destination.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            throw FileError(_destination + ": exists and is not a regular file");
        }
        // The old file takes the temporary's name, so that a later failure can put it back.
        if (renameat2(AT_FDCWD, _temporary.c_str(), AT_FDCWD, _destination.c_str(),
                      RENAME_EXCHANGE) == 0) {
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS) {
            throw FileError(_destination + ": cannot be written: " + reasonOf(errno));
        }
    }
    // A new destination, or a file system that cannot exchange two names.
    if (std::rename(_temporary.c_str(), _destination.c_str()) != 0) {
        throw FileError(_destination + ": cannot be written: " + reasonOf(errno));
    }
    return false;
}

void PendingFile::undoReplace(bool exchanged) {
    if (exchanged) {
        renameat2(AT_FDCWD, _temporary.c_str(), AT_FDCWD, _destination.c_str(), RENAME_EXCHANGE);
    } else {
        unlink(_destination.c_str());
    }
}

void PendingFile::commit() {
    commitAll({this});
}

void commitAll(const std::vector<PendingFile*>& files) {
    for (PendingFile* file : files) {
        if (file) {
            file->finishWriting();
        }
    }
    const TerminationHeld held;
    std::vector<std::pair<PendingFile*, bool>> replaced;  // and whether an old file was kept
    try {
        for (PendingFile* file : files) {
            if (file) {
                replaced.emplace_back(file, file->replace());
            }
        }
    } catch (const FileError&) {
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            it->first->undoReplace(it->second);
        }
        throw;
    }
    std::vector<std::string> folders;
    for (const auto& [file, exchanged] : replaced) {
        if (exchanged) {
            unlink(file->_temporary.c_str());
        }
        file->_cleanup.reset();
        const std::string folder = folderOf(file->_destination);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    // The new names on the disk too; a folder that cannot be synced keeps them all the same.
    for (const std::string& folder : folders) {
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
    }
}

}  // namespace orvane::imagefile
