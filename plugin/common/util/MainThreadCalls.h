#pragma once

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "eos/src/Core/MainThreadCaller.h"

namespace lumo::gui {

// The plug-in layer's calls into the main thread, through the process's main-thread caller
// (made on the main thread at start-up).
class MainThreadCaller {
public:
    // Posts `f` and returns at once.
    static util::SharedPtr<eos::CallHandle> call(const util::Function0<void>& f);
    // On the main thread runs `f` at once; elsewhere posts it and returns once it has run,
    // raising its exception here.
    static void callAndWait(const util::Function0<void>& f);
};

}  // namespace lumo::gui
