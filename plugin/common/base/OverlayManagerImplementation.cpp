/*
 * Keeps the pushed control lists in the order they came to the front, the last entry being the one
 * shown, and signals listeners with the list to show. Pushing, removing and raising a list change
 * that order; removing and raising signal only if the visible controls differ afterwards.
 */
#include "plugin/common/base/OverlayManagerImplementation.h"

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

util::SharedPtr<OverlayManager> OverlayManagerImplementation::create(
    ApplicationController& controller) {
    return util::SharedPtr<OverlayManager>(new OverlayManagerImplementation(controller));
}

OverlayManagerImplementation::OverlayManagerImplementation(ApplicationController& controller) {
    // The slot is bound to a bare this, so the connection is kept in a member and not beyond the
    // manager's life.
    _connections.push_back(scoped(controller.imageAvailable.valueChanged().connect(
        util::bind(&OverlayManagerImplementation::imageAvailabilityChanged, this))));
}

OverlayManagerImplementation::~OverlayManagerImplementation() = default;

OverlayManager::ControlList OverlayManagerImplementation::frontList() const {
    // Returns a copy, which stays valid when the callers below erase the entry it came from.
    return _entries.empty() ? ControlList() : _entries.back().controls;
}

std::deque<OverlayManagerImplementation::Entry>::iterator OverlayManagerImplementation::find(
    Id id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->id == id) {
            return it;
        }
    }
    return _entries.end();
}

void OverlayManagerImplementation::announce(const ControlList& controls) {
    _frontListChanged.emit(controls);
}

OverlayManager::Id OverlayManagerImplementation::pushOverlayList(const ControlList& controls) {
    // Incremented before use, which leaves 0 free to mean that there is no list.
    const Id id = ++_counter;
    // The entry is stored before the signal, so a slot that asks for the front id already gets the
    // new one. A push is announced even if the controls equal those shown before.
    _entries.push_back(Entry{id, controls});
    announce(controls);
    return id;
}

void OverlayManagerImplementation::removeOverlayList(Id id) {
    const ControlList before = frontList();
    const auto found = find(id);
    if (found == _entries.end()) {
        debug::logf(__FILE__, __LINE__, debug::ERROR,
                    "Can not remove overlay list with id '%*': id does not exist") %
            id;
        return;
    }
    _entries.erase(found);
    const ControlList after = frontList();
    // Compares controls, not ids: removing a list behind the front one changes nothing visible,
    // nor does uncovering one with the same controls.
    if (after != before) {
        announce(after);
    }
}

void OverlayManagerImplementation::pushOverlayListToFront(Id id) {
    const ControlList before = frontList();
    const auto found = find(id);
    if (found == _entries.end()) {
        debug::logf(__FILE__, __LINE__, debug::ERROR,
                    "Can not push overlay list with id '%*' to front: id does not exist") %
            id;
        return;
    }
    // Copied first, because erasing destroys the element and invalidates the iterator.
    const Entry entry = *found;
    _entries.erase(found);
    _entries.push_back(entry);
    if (entry.controls != before) {
        announce(entry.controls);
    }
}

OverlayManager::Id OverlayManagerImplementation::frontOverlayListId() {
    return _entries.empty() ? 0 : _entries.back().id;
}

util::Connection OverlayManagerImplementation::connectFrontListChanged(
    const util::Function1<void, ControlList>& slot) {
    return _frontListChanged.connect(slot);
}

void OverlayManagerImplementation::imageAvailabilityChanged(bool available) {
    // When the image goes away, the front list is announced again although it hasn't changed; an
    // image becoming available triggers nothing.
    if (!available && !_entries.empty()) {
        announce(frontList());
    }
}

}  // namespace lumo::plugin_common
