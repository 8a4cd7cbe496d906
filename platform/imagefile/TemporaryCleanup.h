#pragma once

#include <signal.h>

#include <string>

namespace orvane::imagefile {

/// Temporary files that SIGINT and SIGTERM remove before the process ends with the signal's
/// status. The handler, installed with each registration where the signal has its default
/// action (a signal the process ignores stays ignored), only unlinks the registered names,
/// which is async-signal-safe.
class TemporaryCleanup {
public:
    /// Registers `path`; throws FileError when it cannot be (too long a name, too many at
    /// once).
    explicit TemporaryCleanup(const std::string& path);
    /// Forgets the name; the caller has removed or renamed the file.
    ~TemporaryCleanup();
    TemporaryCleanup(const TemporaryCleanup&) = delete;
    TemporaryCleanup& operator=(const TemporaryCleanup&) = delete;

private:
    int _slot;
};

/// Holds SIGINT and SIGTERM back for the whole process while any instance lives, whichever
/// thread the signal reaches, so that a commit of several files is not cut in the middle; a
/// signal that came meanwhile acts when the last hold ends. Where the process handles or
/// ignores a signal itself, that signal is the process's own and is not held.
class TerminationHeld {
public:
    TerminationHeld();
    ~TerminationHeld();
    TerminationHeld(const TerminationHeld&) = delete;
    TerminationHeld& operator=(const TerminationHeld&) = delete;
};

}  // namespace orvane::imagefile
