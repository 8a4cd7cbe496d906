/*
 * Builds the whole text in memory, writes it to a uniquely named temporary file and renames that
 * over the target. Each failing step ends in the same exception, and once the temporary file
 * exists it is unlinked before the throw.
 */
#include "plugin/kelda/src/common4allHosts/io/RunResults.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/libs/stdlib/filesystem/File.h"
#include "common/libs/stdlib/util/Exception.h"

namespace lumo::kelda {

void writeRunResults(const text::FastString<char>& path, const text::FastString<char>& fileName,
                     bool abort, bool reimport, bool stack) {
    const std::string target = path.c_str();
    const auto refuse = [&target]() {
        return Exception("Couldn't write to run-results-file file '" + target + "'!");
    };
    std::string text;
    if (abort) {
        text = "result=abort";
    } else {
        text = std::string("result=ok") + (reimport ? "\nreimport=yes" : "\nreimport=no") +
               (stack ? "\nstack=yes" : "\nstack=no") +
               "\nfilename=" + std::string(fileName.data(), fileName.length());
    }
    // The temporary file is made in the target's folder, so that the rename replaces it.
    const size_t slash = target.rfind('/');
    std::string temporary =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
        ".run-results-XXXXXX";
    // Checked before mkstemp, so a path that names no file is refused with nothing to clean up.
    if (target.empty() || target.back() == '/') {
        throw refuse();
    }
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        throw refuse();
    }
    // The chain stops at the first failure. The data is synced before the rename, so the target's
    // name does not move to contents still unwritten.
    const bool written =
        fchmod(fd, 0600) == 0 &&
        filesystem::File::Write(fd, text.data(), text.size()) == int64_t(text.size()) &&
        fsync(fd) == 0;
    // Closed even after a failed write, so the descriptor is not leaked.
    const bool closed = filesystem::File::Close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        throw refuse();
    }
}

}  // namespace lumo::kelda
