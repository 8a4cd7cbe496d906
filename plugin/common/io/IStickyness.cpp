/*
 * Keeps one process-wide list of raw pointers to the living sticky objects and runs loading and
 * saving over it. Constructors append and the destructor removes, so a pointer stays listed
 * exactly as long as its object lives. The load pass sets a flag that makes the default
 * constructor report later registrations until it is reset.
 */
#include "plugin/common/io/IStickyness.h"

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::plugin_common {

namespace {

// The list is never freed, so objects destroyed during program exit can still unregister.
std::vector<IStickyness*>& registeredStickyObjects() {
    static auto* objects = new std::vector<IStickyness*>;
    return *objects;
}

bool stickyStatesLoaded = false;

}  // namespace

IStickyness::IStickyness() {
    if (stickyStatesLoaded) {
        LUMO_FAIL_MSG("stickyStatesLoaded == false",
                      "A sticky object was registered after the sticky states were loaded");
    }
    registeredStickyObjects().push_back(this);
}

IStickyness::IStickyness(bool loadingStickyStateExplicitlyDelayed) {
    if (!loadingStickyStateExplicitlyDelayed) {
        LUMO_FAIL_MSG("loadingStickyStateExplicitlyDelayed == true",
                      "Call loadStickyState on this object yourself and agree to it by passing "
                      "true");
    }
    registeredStickyObjects().push_back(this);
}

IStickyness::~IStickyness() {
    std::vector<IStickyness*>& objects = registeredStickyObjects();
    const auto objItr = std::find(objects.begin(), objects.end(), this);
    if (objItr == objects.end()) {
        LUMO_FAIL_MSG("objItr != registeredStickyObjects.end()",
                      "Every sticky object must be in registeredStickyObjects");
        return;
    }
    objects.erase(objItr);
}

void IStickyness::loadStickyStateForAllObjects() {
    // A copy: an object may register another while it loads.
    const std::vector<IStickyness*> objects = registeredStickyObjects();
    // Objects registered during the pass are not loaded by it. None may be destroyed meanwhile, as
    // the copy would keep its pointer.
    for (IStickyness* object : objects) {
        object->loadStickyState();
    }
    // Set after the loop, so objects created while others load are not reported.
    stickyStatesLoaded = true;
}

void IStickyness::saveStickyStateForAllObjects() {
    const std::vector<IStickyness*> objects = registeredStickyObjects();
    for (IStickyness* object : objects) {
        object->saveStickyState();
    }
}

void IStickyness::resetStickyStatesLoaded() {
    stickyStatesLoaded = false;
}

}  // namespace lumo::plugin_common
