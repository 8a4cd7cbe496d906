#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"

// A fresh folder for swap files, removed with everything in it.
class SwapFolder {
public:
    SwapFolder() : _path(_folder.path()) {}

    const std::string& path() const { return _path; }

    size_t entryCount() const {
        size_t count = 0;
        for (auto it = std::filesystem::directory_iterator(_path);
             it != std::filesystem::directory_iterator(); ++it) {
            ++count;
        }
        return count;
    }

    // The descriptors of this process that refer to a nameless file of the folder.
    std::vector<int> unnamedFiles() const {
        std::vector<int> found;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
            const std::string deleted = " (deleted)";
            if (!error && target.compare(0, _path.size() + 1, _path + "/") == 0 &&
                target.size() > deleted.size() &&
                target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0) {
                found.push_back(std::stoi(entry.path().filename().string()));
            }
        }
        return found;
    }

private:
    const TempFolder _folder;
    const std::string _path;
};

// Runs `body` in a child process whose files may not grow past `maxFileBytes`; the result is
// the child's exit code (the body's result), or -1 when it did not end normally.
template <class Body>
int runWithFileSizeLimit(rlim_t maxFileBytes, Body body) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{maxFileBytes, maxFileBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
