/*
 * Replaces a file's content by writing a temporary file in the same folder and renaming it over
 * the target, so readers see either the old content or the new. The order is construct, write,
 * commit; without a successful commit the destructor removes the temporary file and the target
 * stays as it was.
 */
#include "plugin/common/util/ReplacingFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace lumo::plugin_common::util {

namespace {

std::runtime_error failure(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " '" + path + "': " + std::strerror(errno));
}

// Read without changing it: umask() would change it for every thread for a moment.
mode_t processUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "Umask:") == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    // Used when the status file cannot be read or has no such line; new files then get 0666 & ~022
    // = 0644.
    return 022;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target(target) {
    std::vector<char> pattern(target.begin(), target.end());
    const char suffix[] = ".XXXXXX";
    // sizeof counts the terminating zero, so the buffer is a C string, which mkstemp() fills in
    // place.
    pattern.insert(pattern.end(), suffix, suffix + sizeof(suffix));
    fd = mkstemp(pattern.data());
    if (fd < 0) {
        throw failure("Cannot create a temporary file beside", target);
    }
    temporary = pattern.data();
    // mkstemp makes it 0600; the replaced file gets the usual mode of new files.
    fchmod(fd, 0666 & ~processUmask());
}

ReplacingFile::~ReplacingFile() {
    discard();
}

void ReplacingFile::discard() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temporary.empty()) {
        ::unlink(temporary.c_str());
        temporary.clear();
    }
}

// Continues after partial writes and interruptions. An empty text succeeds without a write, which
// leaves an empty file.
bool ReplacingFile::write(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void ReplacingFile::commit() {
    if (fd < 0) {
        throw std::runtime_error("The temporary file of '" + target + "' is gone");
    }
    // Others may have written through the path: flush what the path holds.
    const int written = ::open(temporary.c_str(), O_RDONLY);
    const bool flushed = written >= 0 && ::fsync(written) == 0 && ::fsync(fd) == 0;
    if (written >= 0) {
        ::close(written);
    }
    if (!flushed) {
        const std::runtime_error error = failure("Cannot flush", temporary);
        discard();
        throw error;
    }
    ::close(fd);
    // Marks the descriptor as closed, so discard() does not close it again.
    fd = -1;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Built before discard(), whose calls may overwrite errno.
        const std::runtime_error error = failure("Cannot replace", target);
        discard();
        throw error;
    }
    // The name has moved to the target, so the destructor has nothing left to unlink.
    temporary.clear();
}

bool ReplacingFile::replaceWith(const std::string& target, const std::string& text) {
    try {
        ReplacingFile file(target);
        if (!file.write(text)) {
            // The destructor drops the partly written file.
            return false;
        }
        file.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace lumo::plugin_common::util
