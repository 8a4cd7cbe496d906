#include "platform/imagefile/TemporaryCleanup.h"

#include <limits.h>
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

// Holds in force, and a terminating signal that came during one.
std::atomic<int> gHolds{0};
std::atomic<int> gHeldSignal{0};

// Removes the registered files and ends the process with the signal's status.
void endWith(int signal) {
    for (Slot& slot : gSlots) {
        if (slot.state.load() == kRegistered) {
            unlink(slot.path);
        }
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // SA_NODEFER lets the default action act at once.
    raise(signal);
}

void onTerminatingSignal(int signal) {
    if (gHolds.load() > 0) {
        gHeldSignal.store(signal);
        // A hold that ended since the first look may have found no signal: whichever of the two
        // takes the signal back acts on it.
        if (gHolds.load() > 0 || gHeldSignal.exchange(0) == 0) {
            return;
        }
    }
    endWith(signal);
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
        // A signal held back interrupts no call of the thread that took it.
        action.sa_flags = SA_NODEFER | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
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
    installHandlers();
    gHolds.fetch_add(1);
}

TerminationHeld::~TerminationHeld() {
    if (gHolds.fetch_sub(1) == 1) {
        if (const int signal = gHeldSignal.exchange(0)) {
            raise(signal);
        }
    }
}

}  // namespace orvane::imagefile
