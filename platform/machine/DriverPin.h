#pragma once

#include <set>
#include <string>

namespace orvane::machine {

// Keeps the drivers that a window-system or OpenGL call loads behind our back
// (the DRI driver that libGL opens for a display) loaded for the rest of the
// process. Such drivers keep allocations and threads for the process's
// lifetime; unloaded, their code is gone while those live on, and tools that
// name an allocation or access by its library find nothing.
//
//     const DriverPin pin;     // before the call that may load a driver
//     ...                      // the call
//     pin.keepNewLibraries();  // while the driver is still loaded
class DriverPin {
public:
    DriverPin();

    // Marks each shared object loaded since construction as never to be
    // unloaded; returns how many it marked.
    int keepNewLibraries() const;

private:
    std::set<std::string> _loaded;
};

}  // namespace orvane::machine
