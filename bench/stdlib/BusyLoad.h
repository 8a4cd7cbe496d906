#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// Heavy machine load on demand: child processes that spin until the object goes, so that a
// benchmark can be measured with every core contended as well as on a quiet machine.
namespace orvane::bench {

class BusyLoad {
public:
    explicit BusyLoad(int processes) {
        for (int i = 0; i < processes; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                for (volatile unsigned long n = 0;; n = n + 1) {
                }
            }
            if (child > 0) {
                _children.push_back(child);
            }
        }
    }
    ~BusyLoad() {
        for (const pid_t child : _children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

private:
    std::vector<pid_t> _children;
};

}  // namespace orvane::bench
