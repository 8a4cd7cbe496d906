/*
 * Supplies the product's fixed constants and passes progress values to the main thread.
 */
#include "plugin/sorrel/src/host_integration/photoshop/MarlowConstants.h"

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "plugin/common/util/MainThreadCalls.h"

namespace lumo::sorrel {

const photoshop::ProductConstants& marlowConstants() {
    // Built on the first call and shared by later ones, so callers may keep the reference.
    static const photoshop::ProductConstants constants{
        "Marlow 2",    "Marlow2",
        "sorrel",      "mlw2",
        "2.0.12.10",   "/Corvia/Orvane/",
        "Orvane.cfg",  "/Corvia/Marlow 2/",
        "Marlow2.cfg", "10",
        "en",          "ps",
        "orvane-mlw",  "com.corvia.mlw2.ps",
    };
    return constants;
}

void callOnMainThread(util::Function1<void, double> report, double value) {
    if (eos::mainThreadCaller()->isMainThread()) {
        if (report) {
            report(value);
        }
        return;
    }
    // Captured by value, because the caller may have returned, and its arguments be gone, before
    // the posted call runs.
    gui::MainThreadCaller::call([report, value] {
        if (report) {
            report(value);
        }
    });
}

}  // namespace lumo::sorrel
