/*
 * Reads and writes a control point's values through its handle in the set's filter. A call first
 * resolves the set through the shared anchor, then takes a read or write lock. A write also queues
 * its signal on the set, which delivers the queue once the write lock is released. Selection,
 * current point and group parent are looked up in the set rather than kept in the point.
 */
#include "guiext/ControlPoint.h"

#include "guiext/ControlPointSet.h"

namespace lumo::guiext {

namespace {
const lumo::text::FastString<char> kCenter("center", lumo::text::MrmStatic);
const lumo::text::FastString<char> kDiameter("diameter", lumo::text::MrmStatic);
}  // namespace

ControlPoint::Ptr ControlPoint::create(const lumo::util::SharedPtr<ControlPointSetAnchor>& set,
                                       int32_t groupID, uint32_t id, int64_t handle) {
    Ptr point(new ControlPoint(set, groupID, id, handle));
    // The weak self reference lets members hand out an owning pointer to this object, for instance
    // as a signal argument; a strong one would keep the point alive for ever.
    point->_self = point;
    return point;
}

ControlPointSet* ControlPoint::checkedSet() const {
    ControlPointSet* s = set();
    if (!s) {
        LUMO_FAIL("_set");
    }
    // A set without a filter locker also gives null, but without a report.
    return s && s->hasLocker() ? s : nullptr;
}

bool ControlPoint::isSelected() const {
    const ControlPointSet* s = set();
    return s && s->_selection.count(_self.lock()) != 0;
}

bool ControlPoint::isCurrent() const {
    const ControlPointSet* s = set();
    return s && s->_currentControlPoint.get() == this;
}

bool ControlPoint::isGroupParent() const {
    const ControlPointSet* s = checkedSet();
    if (!s || !isGrouped()) {
        return false;
    }
    const auto it = s->_groupParents.find(_groupID);
    return it != s->_groupParents.end() && it->second.get() == this;
}

// Without a usable set the result is empty and lacks even this point; an ungrouped point is its
// own sole member.
std::set<ControlPoint::Ptr> ControlPoint::groupMembers() const {
    std::set<Ptr> members;
    const ControlPointSet* s = checkedSet();
    if (!s) {
        return members;
    }
    if (!isGrouped()) {
        members.insert(_self.lock());
        return members;
    }
    for (const Ptr& p : s->_controlPoints) {
        if (p->_groupID == _groupID) {
            members.insert(p);
        }
    }
    return members;
}

void ControlPoint::setParameterValue(const lumo::text::FastString<char>& name, float value) {
    ControlPointSet* s = checkedSet();
    if (!s) {
        return;
    }
    // With members A (the parent), B and C, a shared value written through A goes to three handles
    // and queues three signals; the same write through B is dropped silently. "diameter" skips
    // this branch and changes one handle.
    if (isGrouped() && !(name == kDiameter)) {
        if (!isGroupParent()) {
            return;
        }
        FilterLocker::WriteLock lock(s->_filterLocker);
        for (const Ptr& p : s->_controlPoints) {
            if (p->_groupID == _groupID) {
                lock->setHandleParameter(p->_handle, name, value);
                s->queue(lumo::util::Function0<void>(
                    [s, p, name] { s->parameterChanged.emit(p, name); }));
            }
        }
        return;
    }
    FilterLocker::WriteLock lock(s->_filterLocker);
    lock->setHandleParameter(_handle, name, value);
    const Ptr self = _self.lock();
    s->queue(
        lumo::util::Function0<void>([s, self, name] { s->parameterChanged.emit(self, name); }));
}

float ControlPoint::parameterValue(const lumo::text::FastString<char>& name) const {
    ControlPointSet* s = checkedSet();
    if (!s) {
        return 0.0f;
    }
    FilterLocker::ReadLock lock(s->_filterLocker);
    // An unknown handle or parameter reads as 0, which a caller cannot tell from a stored 0.
    if (!lock->hasHandle(_handle) || !lock->hasHandleParameter(name)) {
        return 0.0f;
    }
    const float* values = lock->handleParameterValues(_handle, name);
    return values ? values[0] : 0.0f;
}

// Moves this point alone, grouped or not, and needs no parent role. The filter gets floats, so
// center() can differ slightly from the doubles given here.
void ControlPoint::setCenter(double x, double y) {
    ControlPointSet* s = checkedSet();
    if (!s) {
        return;
    }
    FilterLocker::WriteLock lock(s->_filterLocker);
    lock->setHandleParameter(_handle, kCenter, static_cast<float>(x), static_cast<float>(y));
    const Ptr self = _self.lock();
    s->queue(lumo::util::Function0<void>([s, self] { s->centerChanged.emit(self); }));
}

lumo::math::GenVec<double, 2> ControlPoint::center() const {
    ControlPointSet* s = checkedSet();
    if (!s) {
        return lumo::math::GenVec<double, 2>();
    }
    FilterLocker::ReadLock lock(s->_filterLocker);
    if (!lock->hasHandle(_handle) || !lock->hasHandleParameter(kCenter)) {
        return lumo::math::GenVec<double, 2>();
    }
    const float* values = lock->handleParameterValues(_handle, kCenter);
    return values ? lumo::math::GenVec<double, 2>(values[0], values[1])
                  : lumo::math::GenVec<double, 2>();
}

void ControlPoint::releaseHandle(lumo::filtering::Filter& writeLocked) {
    if (_handle != NO_HANDLE) {
        writeLocked.removeHandle(_handle);
        _handle = NO_HANDLE;
    }
}

}  // namespace lumo::guiext
