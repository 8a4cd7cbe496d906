/*
 * Creates and copies files through POSIX descriptors, so that the open flags can control links,
 * truncation and permissions. Each descriptor is held by a guard that closes it on every return
 * path, and the read and write helpers hide interrupted calls from the copy loop.
 */
#include "plugin/keswick/app/FileHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }
    // Closes it, answering whether the close succeeded.
    bool close() {
        const int fd = _fd;
        // Forgotten before closing, so the destructor cannot close the same number again.
        _fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int _fd;
};

ssize_t readSome(int fd, unsigned char* to, size_t bytes) {
    ssize_t got;
    do {
        got = ::read(fd, to, bytes);
    } while (got < 0 && errno == EINTR);
    return got;
}

// A write may take only part of the bytes, so the loop goes on from where it stopped.
bool writeAll(int fd, const unsigned char* from, size_t bytes) {
    while (bytes > 0) {
        const ssize_t put = ::write(fd, from, bytes);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        from += put;
        bytes -= static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

namespace FileHelper {

bool CreateFile(const wxString& path) {
    Descriptor fd(
        ::open(path.utf8_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    return fd.get() >= 0 && fd.close();
}

bool CopyFile(const wxString& source, const wxString& destination, std::atomic<double>* progress) {
    Descriptor in(::open(source.utf8_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    // The source is checked before the destination is opened, because O_TRUNC would already have
    // emptied it.
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    Descriptor out(::open(destination.utf8_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0) {
        return false;
    }
    // An empty source counts as length 1, which keeps the divisor from being 0.
    const double length = info.st_size > 0 ? static_cast<double>(info.st_size) : 1.0;
    std::vector<unsigned char> chunk(32768);
    double written = 0;
    bool failed = false;
    for (;;) {
        const ssize_t got = readSome(in.get(), chunk.data(), chunk.size());
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) {
            break;
        }
        if (!writeAll(out.get(), chunk.data(), static_cast<size_t>(got))) {
            failed = true;
            break;
        }
        written += static_cast<double>(got);
        if (progress) {
            progress->store(written / length);
        }
    }
    // The close comes first so that it runs even after a failure; its result counts because a
    // write error may be reported only then.
    return out.close() && !failed;
}

}  // namespace FileHelper
