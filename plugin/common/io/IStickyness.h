#pragma once

namespace lumo::plugin_common {

// An object that remembers user-interface state between runs in the product configuration.
// It registers itself when created and leaves when destroyed; the application loads every
// registered object's state in one pass once its window is built and saves them all when the
// user confirms the result. Main thread only.
class IStickyness {
public:
    // Registering after the load pass is reported (the object is registered all the same).
    IStickyness();
    // For objects made after the load pass, whose creator calls `loadStickyState` itself and
    // agrees to it by passing true.
    explicit IStickyness(bool loadingStickyStateExplicitlyDelayed);
    IStickyness(const IStickyness&) = delete;
    IStickyness& operator=(const IStickyness&) = delete;
    virtual ~IStickyness();

    virtual void loadStickyState() = 0;
    virtual void saveStickyState() = 0;

    // In registration order; the first also marks the states as loaded.
    static void loadStickyStateForAllObjects();
    static void saveStickyStateForAllObjects();
    static void resetStickyStatesLoaded();
};

}  // namespace lumo::plugin_common
