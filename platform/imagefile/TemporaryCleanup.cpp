#include "platform/imagefile/TemporaryCleanup.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/imagefile/FileError.h"

namespace orvane::imagefile {
namespace {

constexpr int kTerminatingSignals[] = {SIGINT, SIGTERM};
constexpr int kSlots = 16;

enum SlotState : int { kFree, kFilling, kRegistered };
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the states");

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
Slot gSlots[kSlots];

void onTerminatingSignal(int signal) {
    for (Slot& slot : gSlots) {
        if (slot.state.load() == kRegistered) {
            unlink(slot.path);
        }
    }
    // SA_RESETHAND has put the default action back and SA_NODEFER lets it act at once: the
    // process ends with the signal's status.
    raise(signal);
}

// Installs the handler where the signal has its default action; a signal the process
// ignores, or handles itself, is left alone.
void installHandlers() {
    for (const int signal : kTerminatingSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler != SIG_DFL || (previous.sa_flags & SA_SIGINFO)) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onTerminatingSignal;
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

sigset_t terminatingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kTerminatingSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

}  // namespace

TemporaryCleanup::TemporaryCleanup(const std::string& path) : _slot(-1) {
    installHandlers();
    if (path.size() >= PATH_MAX) {
        throw FileError(path + ": the name is too long");
    }
    for (int i = 0; i < kSlots && _slot < 0; ++i) {
        int expected = kFree;
        if (gSlots[i].state.compare_exchange_strong(expected, kFilling)) {
            _slot = i;
        }
    }
    if (_slot < 0) {
        throw FileError(path + ": too many files are being written at once");
    }
    std::memcpy(gSlots[_slot].path, path.c_str(), path.size() + 1);
    gSlots[_slot].state.store(kRegistered);
}

TemporaryCleanup::~TemporaryCleanup() {
    gSlots[_slot].state.store(kFree);
}

TerminationHeld::TerminationHeld() {
    const sigset_t held = terminatingSignals();
    pthread_sigmask(SIG_BLOCK, &held, &_previous);
}

TerminationHeld::~TerminationHeld() {
    pthread_sigmask(SIG_SETMASK, &_previous, nullptr);
}

}  // namespace orvane::imagefile
