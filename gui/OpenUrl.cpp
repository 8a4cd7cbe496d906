#include "gui/OpenUrl.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace lumo::gui {

namespace {

// Starts the program (searched in PATH) without waiting for it: the opener may stay until
// the browser it started ends, and the GUI thread must not wait so long. A child that starts
// the program as its own child and leaves at once keeps no zombie behind; a pipe closed by a
// successful exec tells whether the program could be started.
bool launchDetached(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        const pid_t program = fork();
        if (program == 0) {
            execvp(argv[0], argv.data());
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        }
        if (program < 0) {
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == 0;
}

}  // namespace

bool openUrl(const text::FastString<char>& target, bool isFilePath) {
    std::string argument(target.c_str(), target.length());
    if (argument.empty()) {
        return false;
    }
    // A leading dash would be taken for an option of the opener.
    if (argument[0] == '-') {
        if (!isFilePath) {
            return false;
        }
        argument = "./" + argument;
    }
    return launchDetached({"xdg-open", argument});
}

}  // namespace lumo::gui
