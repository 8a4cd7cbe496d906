#pragma once

#include <string>

using Display = struct _XDisplay;

namespace orvane::host {

/// The test option `--advance-cursor`: during each advanceState the host shows a busy cursor
/// of its own on the plug-in's window under the pointer, as a host editor may while it serves
/// pixels, and at the next advanceState, the pointer still there, looks whether the plug-in
/// has shown its own cursor again.
class AdvanceCursor {
public:
    /// Opens the display; throws RunError (status 1) when there is none.
    AdvanceCursor();
    ~AdvanceCursor();
    AdvanceCursor(const AdvanceCursor&) = delete;
    AdvanceCursor& operator=(const AdvanceCursor&) = delete;

    /// At each advanceState, before the pixels are served.
    void advance();
    /// "advanceState cursor: shown again by the plug-in R of C times" (C: the changes looked
    /// at again).
    std::string summary() const;

private:
    // The top-level window of this process under the pointer, or 0.
    unsigned long ownWindowUnderPointer() const;

    Display* _display = nullptr;
    unsigned long _busy = 0;
    int _pointer = 0;                  // the pointer device the cursor is defined for
    unsigned long _changedWindow = 0;  // the window whose cursor was changed, until looked at
    unsigned long _busySerial = 0;
    int _checked = 0;
    int _restored = 0;
};

}  // namespace orvane::host
