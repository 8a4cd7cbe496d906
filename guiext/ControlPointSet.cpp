/*
 * Keeps a list of control points in step with the handles of one filter, along with their
 * selection, current point, groups and slider descriptions. Changes are made under the filter's
 * write lock and put their signals in a pending queue; the locker's writeUnlocked signal then
 * flushes it, so observers run after the change. Handles that vanish from the filter by another
 * route arrive through its handles-changed signal, and that path delivers its signals directly. A
 * filter must be set before points can be added or grouped. Points that leave the set lose their
 * anchor but stay valid objects for whoever still holds them.
 */
#include "guiext/ControlPointSet.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/text/convert.h"

namespace lumo::guiext {

namespace {

typedef lumo::text::FastString<char> String;

const String kDiameter("diameter", lumo::text::MrmStatic);

// Bytes of the UTF-8 character that starts with `lead`.
size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

String capitalised(const String& name) {
    if (name.empty()) {
        return name;
    }
    // The cut falls between characters, so a multi-byte first letter reaches upcase whole. The
    // minimum keeps the length inside a name that ends in the middle of a character.
    const size_t first =
        std::min(characterLength(static_cast<unsigned char>(name[0])), name.length());
    return lumo::text::upcase(String(name, 0, first)) + String(name, first);
}

// The value is taken as a percentage already and is not scaled: 49.6 gives "50%" and 0.5 gives
// "1%", as std::round takes halves away from zero.
String percentText(float value) {
    return lumo::text::itostr(static_cast<long long>(std::round(value)), 10) + "%";
}

// The sliders' default presentation of a one-component handle parameter.
ControlPointParameterUi defaultUi(const ControlPointParameterDescription& d) {
    ControlPointParameterUi ui;
    ui.label = capitalised(d.name);
    ui.abbreviation =
        ui.label.empty()
            ? String()
            : String(ui.label, 0, characterLength(static_cast<unsigned char>(ui.label[0])));
    // A range of 0 to 200 gives ticks every 25, small steps of 2 and large steps of 20. The order
    // stays at its default of -1, so the caller has to assign one before a slider shows.
    const float range = d.maximum[0] - d.minimum[0];
    ui.tickInterval = range * 0.125f;
    ui.smallStep = range / 100.0f;
    ui.largeStep = ui.smallStep * 10.0f;
    ui.formatter = lumo::util::Function1<String, float>(&percentText);
    return ui;
}

ControlPointParameterDescription describe(const lumo::filtering::FilterData::ParameterInfo& info) {
    ControlPointParameterDescription d;
    d.name = info.name;
    d.components = info.components;
    for (int i = 0; i < 4; ++i) {
        d.values[i] = info.values[i];
        d.minimum[i] = info.minValue[i];
        d.maximum[i] = info.maxValue[i];
        d.defaultValue[i] = info.defaultValue[i];
    }
    d.integer = info.discrete;
    d.ui = defaultUi(d);
    return d;
}

}  // namespace

// Signals waiting for the write lock to go. Single emissions keep their order in the queue, while
// structural changes collapse into one flag, however many there were.
struct ControlPointSet::PendingNotifications {
    bool structure = false;
    std::vector<lumo::util::Function0<void>> queue;
};

ControlPointSet::ControlPointSet()
    : _anchor(new ControlPointSetAnchor{this}), _pendingNotifications(new PendingNotifications) {
    forwardPointSignals();
}

ControlPointSet::ControlPointSet(const lumo::filtering::SharedFilter& filterHolder)
    : ControlPointSet() {
    setFilter(filterHolder);
}

ControlPointSet::~ControlPointSet() {
    // Points share the anchor and may outlive the set, so clearing it makes their set() return
    // null. The filter may live on too, and its connections call back into this object, so they
    // have to be cut here.
    _anchor->set = nullptr;
    for (lumo::util::Connection& c : _filterConnections) {
        c.disconnect();
    }
}

// Observers can listen to the set or to a single point: an emission on the set is passed on to the
// point it names, so code in the set emits just the set's signal.
void ControlPointSet::forwardPointSignals() {
    selectionChanged.connect(
        lumo::util::Function1<void, Ptr>([](const Ptr& p) { p->selectionChanged.emit(); }));
    parameterChanged.connect(lumo::util::Function2<void, Ptr, String>(
        [](const Ptr& p, const String& name) { p->parameterChanged.emit(name); }));
    centerChanged.connect(
        lumo::util::Function1<void, Ptr>([](const Ptr& p) { p->centerChanged.emit(); }));
}

void ControlPointSet::setFilter(const lumo::filtering::SharedFilter& filterHolder) {
    setFilterLocker(lumo::util::SharedPtr<FilterLocker>(new FilterLocker(filterHolder)));
}

void ControlPointSet::setFilters(const std::vector<lumo::filtering::SharedFilter>& filters) {
    // A count other than one is reported, yet the first filter of a longer list is still used; an
    // empty list leaves the present filter in place.
    if (filters.size() != 1) {
        LUMO_FAIL("filters.size() == 1");
    }
    if (!filters.empty()) {
        setFilter(filters.front());
    }
}

// Replaces the filter and drops the state tied to the old one. It reads the parameter descriptions
// but makes no points for handles the new filter already has; rebuildFromFilter does that.
void ControlPointSet::setFilterLocker(const lumo::util::SharedPtr<FilterLocker>& locker) {
    for (const Ptr& p : _controlPoints) {
        p->_set = lumo::util::SharedPtr<ControlPointSetAnchor>();
    }
    // The id map also holds points that were removed earlier or made as placeholders, so it can
    // reach further than the list above.
    for (const auto& entry : _cpFromIdMap) {
        entry.second->_set = lumo::util::SharedPtr<ControlPointSetAnchor>();
    }
    _controlPoints.clear();
    _cpFromIdMap.clear();
    _groupParents.clear();
    _selection.clear();
    _currentControlPoint = Ptr();
    for (lumo::util::Connection& c : _filterConnections) {
        c.disconnect();
    }
    _filterConnections.clear();

    _filterLocker = locker;
    _filter = locker->filterHolder();
    // This connection drives delivery: signals queued during a write stay pending until the locker
    // reports the write lock released.
    _filterConnections.push_back(locker->writeUnlocked.connect(
        lumo::util::Function0<void>([this] { flushNotifications(); })));
    {
        // The exclusive lock is confined to this block so that it is gone before the read lock
        // below is taken.
        lumo::util::SharedPtr<lumo::filtering::Filter> exclusive = _filter->writeLock();
        _filterConnections.push_back(exclusive->handlesChangedSignal().connect(
            lumo::util::Function0<void>([this] { onFilterHandlesChanged(); })));
    }

    _parameterDescriptions.clear();
    FilterLocker::ReadLock lock(_filterLocker);
    int32_t order = 0;
    for (int32_t i = 0; i < lock->handleParameterCount(); ++i) {
        const lumo::filtering::FilterData::ParameterInfo* info = lock->handleParameterInfo(i);
        // Sliders show a single number, so parameters with more components get no description and
        // are not copied between group members.
        if (!info || info->components != 1) {
            continue;
        }
        ControlPointParameterDescription d = describe(*info);
        // Hidden parameters keep a description but use up no position: for "diameter", "activated"
        // and a third visible one the orders are 0, -1 and 1.
        const bool hidden = info->name == "activated" || info->name == "inking";
        d.ui.order = hidden ? -1 : order++;
        _parameterDescriptions.push_back(d);
    }
    rebuildVisibleDescriptions();
}

uint32_t ControlPointSet::maxControlPoints() const {
    if (!hasLocker()) {
        return 0;
    }
    FilterLocker::ReadLock lock(_filterLocker);
    // The filter counts in 64 bits; a larger limit is cut to UINT32_MAX instead of wrapping to a
    // small number.
    return static_cast<uint32_t>(std::min<uint64_t>(lock->maxHandleCount(), UINT32_MAX));
}

ControlPointSet::Ptr ControlPointSet::controlPoint(int i) const {
    if (!(i >= 0 && i < numControlPoints())) {
        LUMO_FAIL("i >= 0 && i < numControlPoints()");
        return Ptr();
    }
    return _controlPoints[static_cast<size_t>(i)];
}

int ControlPointSet::indexOf(const Ptr& point) const {
    const auto it = std::find(_controlPoints.begin(), _controlPoints.end(), point);
    return it == _controlPoints.end() ? -1 : static_cast<int>(it - _controlPoints.begin());
}

// Returns null when there is no filter, when the filter is full or when it hands out no handle.
// The new point is ungrouped and unselected, and controlPointAdded waits until the write lock is
// released.
ControlPointSet::Ptr ControlPointSet::addControlPoint() {
    if (!hasLocker()) {
        return Ptr();
    }
    FilterLocker::WriteLock lock(_filterLocker);
    if (lock->handleCount() >= lock->maxHandleCount()) {
        return Ptr();
    }
    const int64_t handle = lock->addHandle();
    if (handle == ControlPoint::NO_HANDLE) {
        return Ptr();
    }
    const Ptr p = ControlPoint::create(_anchor, 0, allocateID(), handle);
    _cpFromIdMap[p->id()] = p;
    _controlPoints.push_back(p);
    queue(lumo::util::Function0<void>([this, p] { controlPointAdded.emit(p); }));
    return p;
}

void ControlPointSet::removeControlPoint(const Ptr& point) {
    if (!hasLocker()) {
        return;
    }
    FilterLocker::WriteLock lock(_filterLocker);
    // The point leaves the list before its handle is deleted, so a handles-changed callback no
    // longer finds it there. releaseHandle takes the filter as an argument because the point has
    // lost its set by then. The id map keeps the point, so its id still leads to the same object.
    if (detach(point, *_pendingNotifications)) {
        point->releaseHandle(*lock.filter());
    }
}

// Takes the point out of the list, selection and current role and repairs its group, without
// touching the filter. Signals go to the given queue, which lets the caller choose between
// delivery on unlock and at once. Returns false for a point that is not in the list.
bool ControlPointSet::detach(const Ptr& point, PendingNotifications& pending) {
    const auto it = std::find(_controlPoints.begin(), _controlPoints.end(), point);
    if (it == _controlPoints.end()) {
        return false;
    }
    _controlPoints.erase(it);
    point->_set = lumo::util::SharedPtr<ControlPointSetAnchor>();
    _selection.erase(point);
    if (_currentControlPoint == point) {
        _currentControlPoint = Ptr();
    }
    pending.queue.push_back(
        lumo::util::Function0<void>([this, point] { controlPointRemoved.emit(point); }));

    const int32_t g = point->_groupID;
    if (g == 0) {
        return true;
    }
    std::vector<Ptr> remaining;
    for (const Ptr& p : _controlPoints) {
        if (p->_groupID == g) {
            remaining.push_back(p);
        }
    }
    // A group needs two members. If parent A leaves A, B and C, B takes over as parent because it
    // comes first in the list; if A leaves a group of A and B, B becomes ungrouped and the parent
    // entry goes.
    if (remaining.size() >= 2) {
        const auto parent = _groupParents.find(g);
        if (parent != _groupParents.end() && parent->second == point) {
            parent->second = remaining.front();
            pending.structure = true;
        }
        return true;
    }
    for (const Ptr& p : remaining) {
        p->_groupID = 0;
    }
    _groupParents.erase(g);
    pending.structure = true;
    return true;
}

ControlPointSet::Ptr ControlPointSet::controlPointFromId(uint32_t id) {
    if (id == ControlPoint::INVALID_ID) {
        LUMO_FAIL("id != ControlPoint::INVALID_ID");
    }
    if (!(id < _newID)) {
        LUMO_FAIL("id < _newID");
    }
    const auto it = _cpFromIdMap.find(id);
    if (it != _cpFromIdMap.end()) {
        return it->second;
    }
    // An id without a point gets a detached placeholder with no set and no handle. It is stored in
    // the map, so later lookups of the same id return the same object.
    const Ptr p = ControlPoint::create(lumo::util::SharedPtr<ControlPointSetAnchor>(), 0, id,
                                       ControlPoint::NO_HANDLE);
    _cpFromIdMap[id] = p;
    return p;
}

void ControlPointSet::setSelection(const ControlPointSetOf& points) {
    for (const Ptr& p : points) {
        if (p->set() != this) {
            LUMO_FAIL("(*it)->_set == this");
        }
    }
    ControlPointSetOf changed;
    // Collects the points whose selected state flips: going from {A, B} to {B, C} gives {A, C},
    // and B is not signalled. This has to run before _selection is overwritten.
    std::set_symmetric_difference(_selection.begin(), _selection.end(), points.begin(),
                                  points.end(), std::inserter(changed, changed.end()));
    _selection = points;
    // A current point that is still selected stays current. Otherwise the first selected point
    // that is ungrouped or a group parent takes over, and there is none if the selection holds
    // just plain members. The new one joins the changed points because it may have been selected
    // before.
    if (!_currentControlPoint || _selection.count(_currentControlPoint) == 0) {
        _currentControlPoint = Ptr();
        for (const Ptr& p : _selection) {
            if (!p->isGrouped() || p->isGroupParent()) {
                _currentControlPoint = p;
                changed.insert(p);
                break;
            }
        }
    }
    if (!hasLocker()) {
        return;
    }
    // No filter value changes here; the lock is taken so that its release flushes the queued
    // signals.
    FilterLocker::WriteLock lock(_filterLocker);
    for (const Ptr& p : changed) {
        queue(lumo::util::Function0<void>([this, p] { selectionChanged.emit(p); }));
    }
}

void ControlPointSet::setSelected(const Ptr& point, bool selected) {
    if (!point || point->set() != this) {
        LUMO_FAIL("cp->_set == this");
        return;
    }
    // Works on a copy, since setSelection compares the new points with the old _selection.
    ControlPointSetOf points = _selection;
    if (selected) {
        points.insert(point);
    } else {
        points.erase(point);
    }
    setSelection(points);
}

void ControlPointSet::selectOnly(const Ptr& point) {
    if (!point) {
        LUMO_FAIL("cp");
        return;
    }
    setSelection(ControlPointSetOf{point});
}

void ControlPointSet::setCurrentControlPoint(const Ptr& point) {
    if (point && point->set() != this) {
        LUMO_FAIL("!cp || cp->_set == this");
        return;
    }
    // Group members other than the parent cannot become current, and such a request is ignored
    // without a report. A null point passes this test and clears the current point.
    if (point == _currentControlPoint || (point && point->isGrouped() && !point->isGroupParent())) {
        return;
    }
    // The current point is kept within the selection; the points selected before stay selected.
    if (point) {
        _selection.insert(point);
    }
    const Ptr previous = _currentControlPoint;
    _currentControlPoint = point;
    if (!hasLocker()) {
        return;
    }
    FilterLocker::WriteLock lock(_filterLocker);
    if (previous) {
        queue(lumo::util::Function0<void>([this, previous] { selectionChanged.emit(previous); }));
    }
    if (point) {
        queue(lumo::util::Function0<void>([this, point] { selectionChanged.emit(point); }));
    }
}

std::set<int32_t> ControlPointSet::groupIDs(const ControlPointSetOf& points) const {
    std::set<int32_t> ids;
    for (const Ptr& p : points) {
        if (p->_groupID != 0) {
            ids.insert(p->_groupID);
        }
    }
    return ids;
}

// Ungrouped points do not count: groups {0, 3, 3} give 3 and {0, 0} give 0. For {3, 5} the result
// is false and groupID is left as it was.
bool ControlPointSet::commonGroupID(const ControlPointSetOf& points, int32_t& groupID) const {
    const std::set<int32_t> ids = groupIDs(points);
    if (ids.size() > 1) {
        return false;
    }
    groupID = ids.empty() ? 0 : *ids.begin();
    return true;
}

// Two ungrouped points can be grouped, and so can an ungrouped one with members of a single group.
// Points that are all in group 3 cannot, as nothing would be added, nor can members of groups 3
// and 5.
bool ControlPointSet::canGroup(const ControlPointSetOf& points) const {
    if (points.size() < 2) {
        return false;
    }
    const bool anyUngrouped =
        std::any_of(points.begin(), points.end(), [](const Ptr& p) { return !p->isGrouped(); });
    int32_t g = 0;
    return anyUngrouped && commonGroupID(points, g);
}

// Forms a group or extends the one group already present among the points, then aligns the
// members' shared values with the parent's. A null parent is filled in for the caller: the
// recorded parent of the existing group, or else the first point of the set.
void ControlPointSet::group(Ptr& parent, const ControlPointSetOf& points) {
    if (!canGroup(points)) {
        LUMO_FAIL("canGroup(cps)");
    }
    if (parent && points.count(parent) == 0) {
        LUMO_FAIL("!parent || cps.count(parent)");
    }
    for (const Ptr& p : points) {
        if (p->set() != this) {
            LUMO_FAIL("cp->_set == this");
        }
    }
    int32_t g = 0;
    const bool rval = commonGroupID(points, g);
    if (!rval) {
        LUMO_FAIL("rval");
    }
    if (points.empty() || !hasLocker()) {
        return;
    }
    if (!parent) {
        const auto recorded = g != 0 ? _groupParents.find(g) : _groupParents.end();
        parent = recorded != _groupParents.end() ? recorded->second : *points.begin();
    }
    if (g == 0) {
        g = allocateGroupID();
    }
    FilterLocker::WriteLock lock(_filterLocker);
    for (const Ptr& p : points) {
        if (p->_groupID == 0) {
            p->_groupID = g;
        }
    }
    // Walks the whole list rather than the given points, so existing members of an extended group
    // that the caller did not pass also take on the parent's values.
    for (const Ptr& p : _controlPoints) {
        if (p->_groupID != g || p == parent) {
            continue;
        }
        for (const ControlPointParameterDescription& d : _parameterDescriptions) {
            if (d.name == kDiameter || !lock->hasHandle(parent->_handle)) {
                continue;
            }
            const float* value = lock->handleParameterValues(parent->_handle, d.name);
            if (!value) {
                continue;
            }
            lock->setHandleParameter(p->_handle, d.name, value[0]);
            const String name = d.name;
            queue(lumo::util::Function0<void>([this, p, name] { parameterChanged.emit(p, name); }));
        }
    }
    _groupParents[g] = parent;
    // A point that is now a plain member may not stay current, in line with
    // setCurrentControlPoint.
    if (_currentControlPoint && points.count(_currentControlPoint) &&
        _currentControlPoint != parent) {
        _currentControlPoint = Ptr();
    }
    markStructureChanged();
}

void ControlPointSet::ungroup(const ControlPointSetOf& points) {
    if (!hasLocker()) {
        return;
    }
    FilterLocker::WriteLock lock(_filterLocker);
    for (const Ptr& p : points) {
        if (p->set() != this) {
            LUMO_FAIL("cp->_set == this");
        }
    }
    // The ids are collected into a separate set first, so resetting _groupID inside the loop does
    // not disturb the iteration.
    for (const int32_t g : groupIDs(points)) {
        if (_controlPoints.empty()) {
            _groupParents.erase(g);
            continue;
        }
        std::vector<Ptr> remaining;
        for (const Ptr& p : _controlPoints) {
            if (p->_groupID == g && points.count(p) == 0) {
                remaining.push_back(p);
            }
        }
        // Taking A, B and C out of a group of four leaves D alone, so D is ungrouped too and the
        // group disappears. Taking out just A leaves three members, and the group lives on.
        if (remaining.size() < 2) {
            for (const Ptr& p : _controlPoints) {
                if (p->_groupID == g) {
                    p->_groupID = 0;
                }
            }
            _groupParents.erase(g);
            continue;
        }
        for (const Ptr& p : points) {
            if (p->_groupID == g) {
                p->_groupID = 0;
            }
        }
        const auto parent = _groupParents.find(g);
        // If the parent was among the points taken out, or none is recorded, the first remaining
        // member in list order becomes parent.
        if (parent == _groupParents.end() || points.count(parent->second) != 0) {
            _groupParents[g] = remaining.front();
        }
    }
    markStructureChanged();
}

bool ControlPointSet::findParameterDescription(
    const String& name, ControlPointParameterDescription& description) const {
    for (const ControlPointParameterDescription& d : _parameterDescriptions) {
        if (d.name == name) {
            description = d;
            return true;
        }
    }
    return false;
}

// The presentation passed in is replaced by the default one, whose order is -1, so the parameter
// shows no slider until setParameterDescription gives it a position.
void ControlPointSet::addParameterDescription(
    const ControlPointParameterDescription& filterDescription) {
    ControlPointParameterDescription d = filterDescription;
    d.ui = defaultUi(d);
    _parameterDescriptions.push_back(d);
    rebuildVisibleDescriptions();
}

// Changes the first description of that name; an unknown name is ignored. The visible list holds
// copies, so it has to be rebuilt after the change.
void ControlPointSet::setParameterDescription(const String& name,
                                              const ControlPointParameterUi& ui) {
    for (ControlPointParameterDescription& d : _parameterDescriptions) {
        if (d.name == name) {
            d.ui = ui;
            rebuildVisibleDescriptions();
            return;
        }
    }
}

void ControlPointSet::rebuildVisibleDescriptions() {
    _visibleParameterDescriptions.clear();
    for (const ControlPointParameterDescription& d : _parameterDescriptions) {
        if (d.ui.order != -1) {
            _visibleParameterDescriptions.push_back(d);
        }
    }
    // Being stable, the sort leaves descriptions with equal order in the sequence of the full
    // list.
    std::stable_sort(
        _visibleParameterDescriptions.begin(), _visibleParameterDescriptions.end(),
        [](const ControlPointParameterDescription& a, const ControlPointParameterDescription& b) {
            return a.ui.order < b.ui.order;
        });
}

// Makes new points for the handles the filter holds, in the filter's order. They get newly
// allocated ids and no group, and no signal is queued for them; pointers held from before are
// detached.
void ControlPointSet::rebuildFromFilter() {
    for (const Ptr& p : _controlPoints) {
        p->_set = lumo::util::SharedPtr<ControlPointSetAnchor>();
    }
    _controlPoints.clear();
    _cpFromIdMap.clear();
    if (!hasLocker()) {
        return;
    }
    FilterLocker::WriteLock lock(_filterLocker);
    for (auto it = lock->handlesBegin(); it != lock->handlesEnd(); ++it) {
        const Ptr p = ControlPoint::create(_anchor, 0, allocateID(), *it);
        _cpFromIdMap[p->id()] = p;
        _controlPoints.push_back(p);
    }
}

void ControlPointSet::queue(const lumo::util::Function0<void>& emission) {
    _pendingNotifications->queue.push_back(emission);
}

void ControlPointSet::markStructureChanged() {
    _pendingNotifications->structure = true;
}

void ControlPointSet::flushNotifications() {
    std::unique_ptr<PendingNotifications> due(new PendingNotifications);
    // The queue is swapped out before delivery, so an observer that changes the set adds to a new
    // queue and does not alter the one being walked.
    due.swap(_pendingNotifications);
    deliver(*due);
}

void ControlPointSet::deliver(const PendingNotifications& pending) {
    for (const lumo::util::Function0<void>& emit : pending.queue) {
        emit();
    }
    // Comes last and once, so that its observers run after the single point signals.
    if (pending.structure) {
        structureChanged.emit();
    }
}

void ControlPointSet::onFilterHandlesChanged() {
    for (size_t i = _controlPoints.size(); i-- > 0;) {
        // A copy, not a reference into the list: detach erases that element and still uses the
        // point afterwards.
        const Ptr p = _controlPoints[i];
        bool present;
        {
            // The read lock covers just the lookup and is released before observers run in
            // deliver.
            lumo::util::SharedPtr<lumo::filtering::Filter> shared = _filter->readLock();
            present = shared->hasHandle(p->_handle);
        }
        if (present) {
            continue;
        }
        PendingNotifications local;
        detach(p, local);
        deliver(local);
        // Observers may have changed the list during delivery, so the index is not used again; one
        // call drops at most one point.
        return;
    }
}

}  // namespace lumo::guiext
