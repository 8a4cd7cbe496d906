/* An automation loader: finds its own bundle among the process's bundles, opens the bundle
   at LOADER_TARGET relative to it and forwards the call to its actionMain. Built twice: with
   a target beside it, and with one that does not exist. */
#include <string.h>

#include "host/tests/bundles/ActionSupport.h"
#include "platform/bundle/ProcessBundles.h"

#define PARM ((SPErr)ORVANE_FOUR_CC('P', 'A', 'R', 'M'))

static OrvaneBundleRef loadTarget(void) {
    char identifier[256];
    for (size_t i = 0; i < OrvaneBundleCount(); ++i) {
        if (OrvaneBundleIdentifier(i, identifier, sizeof identifier) == 0 &&
            strcmp(identifier, LOADER_IDENTIFIER) == 0) {
            return OrvaneBundleCreateRelative(i, LOADER_TARGET);
        }
    }
    return NULL;
}

ORVANE_TEST_EXPORT SPErr actionMain(const char* caller, const char* selector, void* message) {
    PSActionsPlugInMessage* m = (PSActionsPlugInMessage*)message;
    if (!m || !m->d.basic || !m->d.basic->IsEqual(caller, kPSPhotoshopCaller) ||
        !m->d.basic->IsEqual(selector, kPSDoIt)) {
        return 0;
    }
    OrvaneBundleRef target = loadTarget();
    if (!target) {
        return 0;
    }
    AutomationEntryProc entry = (AutomationEntryProc)OrvaneBundleGetFunction(target, "actionMain");
    const SPErr result = entry ? entry(caller, selector, message) : PARM;
    OrvaneBundleRelease(target);
    return result;
}
