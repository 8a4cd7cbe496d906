#pragma once

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

// Runs `body` in a child process and returns how the child ended: the signal that killed it,
// or -1 when it exited (the body failed to crash).
template <class Body>
int crashInChild(const Body& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return -2;
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// A real fault: reading a page that may not be read.
inline void readForbiddenPage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    volatile const char* bytes = static_cast<const char*>(page);
    (void)bytes[0];
}
