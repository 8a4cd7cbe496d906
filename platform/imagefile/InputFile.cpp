/*
 * Opens regular files only and reads them by offset. The size is taken once, at opening, and
 * readAll relies on it; all reading goes through readFully, which uses pread and so leaves no
 * shared file position for threads to disturb.
 */
#include "platform/imagefile/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/imagefile/FileError.h"

namespace orvane::imagefile {

bool readFully(int fd, std::uint64_t offset, void* to, std::size_t bytes) {
    auto* at = static_cast<char*>(to);
    for (std::size_t done = 0; done < bytes;) {
        // pread may deliver less than asked, so each round goes on after the bytes already there.
        const ssize_t got = pread(fd, at + done, bytes - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that the file ended before the range was filled.
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

InputFile::InputFile(std::string path) : _path(std::move(path)) {
    // Non-blocking, so that opening a FIFO does not wait for a writer before it is refused.
    _fd = open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (_fd < 0) {
        throw FileError(_path + ": cannot be opened: " + std::strerror(errno));
    }
    struct stat status {};
    // Checking the open descriptor rather than the path makes sure that the file checked is the
    // one read.
    if (fstat(_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        close(_fd);
        throw FileError(_path + ": is not a regular file");
    }
    _size = static_cast<std::uint64_t>(status.st_size);
}

InputFile::~InputFile() {
    close(_fd);
}

bool InputFile::readAt(std::uint64_t offset, void* to, std::size_t bytes) const {
    return readFully(_fd, offset, to, bytes);
}

std::string InputFile::readAll(std::size_t limit) const {
    if (_size > limit) {
        throw FileError(_path + ": is larger than " + std::to_string(limit) + " bytes");
    }
    std::string bytes(static_cast<std::size_t>(_size), '\0');
    // Fails if the file has shrunk since it was opened.
    if (!readAt(0, bytes.data(), bytes.size())) {
        throw FileError(_path + ": cannot be read whole");
    }
    return bytes;
}

}  // namespace orvane::imagefile
