/*
 * Creates files that no directory entry names, trying the direct way first and creating then
 * unlinking only where that is unsupported.
 */
#include "memorymanager/UnnamedFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace lumo::memorymanager {

int openUnnamedFile(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Other errors, such as a missing folder, would stop the fallback too, so they go straight
    // back to the caller.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
        return fd;
    }
    return openNamedThenUnlinked(directory);
}

int openNamedThenUnlinked(const std::string& directory) {
    const std::string pattern = directory + "/swap-XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (unlink(path.data()) != 0) {
        // close may overwrite errno, which callers are promised.
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace lumo::memorymanager
