// md5File reads a file in blocks of 1,024 bytes; this digests one file of 256 MB with it and with
// the system's md5sum in the same run (five alternating rounds, medians) and prints both times
// and their ratio. The file is written first, so both read it from the page cache.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/libs/stdlib/util/Md5.h"

namespace {

// Fills a scratch file with pseudo-random bytes, then times the library in this process and an
// md5sum child process on it, one after the other in each round. The child's time therefore
// includes fork, exec and reading its output through a pipe. Times are printed only when both
// sides' last digests agree; otherwise the digests are printed and the exit status is 1.
constexpr size_t kFileSize = 256u << 20;
constexpr int kRounds = 5;

bool writeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        return false;
    }
    std::vector<unsigned char> block(1 << 20);
    uint32_t seed = 12345;
    bool ok = true;
    // Only whole blocks are written: 256 of 1 MiB give exactly 256 MiB, and a size that is no
    // multiple of the block would be rounded up.
    for (size_t written = 0; ok && written < kFileSize; written += block.size()) {
        for (unsigned char& byte : block) {
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<unsigned char>(seed >> 24);
        }
        // A short write counts as failure and ends the loop; it is not continued.
        ok = write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
    }
    return close(fd) == 0 && ok;
}

// md5sum's digest of the file, read from its output; empty when it could not run.
std::string md5sum(const std::string& path) {
    int out[2];
    if (pipe(out) != 0) {
        return std::string();
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execlp("md5sum", "md5sum", path.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails; 127 then makes the parent return an empty digest.
        _exit(127);
    }
    // The parent must give up its write end, or read() would never see end of file after the child
    // exits.
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof(buffer))) > 0) {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    // Waiting comes after draining the pipe, so the child cannot block on a full one.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text.substr(0, 32) : std::string();
}

template <class F>
double secondsOf(const F& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Five values give index 2 of the sorted copy; an empty vector is not allowed.
    return values[values.size() / 2];
}

}  // namespace

int main() {
    char folder[] = "/tmp/md5bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = std::string(folder) + "/data.bin";
    int result = 1;
    if (writeFile(path)) {
        const lumo::text::FastString<char> name(path);
        std::vector<double> ours;
        std::vector<double> peer;
        std::string ourDigest;
        std::string peerDigest;
        for (int round = 0; round < kRounds; ++round) {
            ours.push_back(secondsOf([&] {
                const lumo::text::FastString<char> hex =
                    lumo::util::toString(lumo::util::md5File(name));
                ourDigest.assign(hex.data(), hex.length());
            }));
            peer.push_back(secondsOf([&] { peerDigest = md5sum(path); }));
        }
        if (peerDigest.empty() || ourDigest != peerDigest) {
            std::printf("digests differ: ours %s, md5sum %s\n", ourDigest.c_str(),
                        peerDigest.c_str());
        } else {
            const double a = median(ours);
            const double b = median(peer);
            std::printf("md5 of 256 MB: md5File (1 KB reads) %.0f ms, md5sum %.0f ms, ratio %.2f\n",
                        a * 1e3, b * 1e3, a / b);
            result = 0;
        }
    }
    // The file goes first because rmdir removes only an empty folder.
    unlink(path.c_str());
    rmdir(folder);
    return result;
}
