// The stored forms of a control-point set: its XML, the copy-and-paste text of one point and
// the undo memento.

#include <algorithm>
#include <climits>
#include <set>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/FloatText.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/util/Exception.h"
#include "guiext/ControlPointSet.h"

namespace lumo::guiext {

// These element names are shared by serializeMemento and deserializeMemento. Text already stored
// carries them, so a changed name would no longer match when such a memento is read back.
const char* const MEMENTO_POINT = "point";
const char* const MEMENTO_PARAMSITEM = "paramsitem";
const char* const MEMENTO_GROUPCPITEM = "groupcpitem";

namespace {

typedef lumo::text::FastString<char> String;
typedef lumo::xml::XmlDocumentRapid::NodeIterator Node;
typedef lumo::xml::XmlException XmlException;

const String kCenter("center", lumo::text::MrmStatic);

String idText(uint32_t id) {
    return lumo::text::itostr(id, 10);
}

// Ids are unsigned 32-bit numbers of which 0 means none and the largest is kept free, so that
// the next id after any id read is still a valid one.
uint32_t readId(const lumo::xml::XmlDocumentRapid::AttributeIterator& attribute) {
    const long value = attribute.valueLong();
    if (value < 0 || value >= long(UINT32_MAX)) {
        throw XmlException(String("Control point id out of range: ") + attribute.value());
    }
    return static_cast<uint32_t>(value);
}

int32_t readGroupId(const lumo::xml::XmlDocumentRapid::AttributeIterator& attribute) {
    // INT_MAX is refused because deserialize computes the group id plus one to find the next free
    // group, which would overflow a signed int. Zero passes, as it marks an ungrouped point.
    const int value = attribute.valueInt();
    if (value < 0 || value == INT_MAX) {
        throw XmlException(String("Control point group id out of range: ") + attribute.value());
    }
    return value;
}

// A float attribute: XmlException when it is not a number, finite numbers beyond the float
// range clamped to its ends.
float readFloat(const lumo::xml::XmlDocumentRapid::AttributeIterator& attribute) {
    // Called for its exception alone. The double is dropped and the text is parsed a second time
    // as a float.
    attribute.valueDouble();
    return lumo::text::parseFloat(attribute.value());
}

// The first component of a handle parameter of the point, or null when the filter has none.
const float* handleValue(const lumo::filtering::Filter& filter, int64_t handle,
                         const String& name) {
    // A detached point has no handle in the filter, so it takes the null path here and its values
    // read as 0 through valueOrZero.
    if (!filter.hasHandle(handle) || !filter.hasHandleParameter(name)) {
        return nullptr;
    }
    return filter.handleParameterValues(handle, name);
}

float valueOrZero(const float* value, int component) {
    return value ? value[component] : 0.0f;
}

// Looks at direct children and returns the first match. Throwing instead of returning an invalid
// node lets deserializeMemento iterate over the result without a check of its own.
Node requiredChild(const Node& element, const String& name) {
    for (Node child = element.beginChildren(); child.valid(); ++child) {
        if (child.name() == name) {
            return child;
        }
    }
    throw XmlException(String("unnamednamespace::ControlPointSet Cannot find node ") + name);
}

}  // namespace

// Reads the values from the filter as they are now, since the point itself holds just ids and a
// handle for them. The caller must hold a lock on the filter for the whole call. A point without a
// set has no parameter descriptions to go by, so its element ends after the three attributes.
void ControlPoint::serialize(const lumo::filtering::Filter& filter, Node element) const {
    element.appendAttribute(String("group-id"), int(_groupID));
    element.appendAttribute(String("id"), idText(_id));
    const float* center = handleValue(filter, _handle, kCenter);
    element.appendAttribute(String("center"), lumo::text::floatText(valueOrZero(center, 0)) + ";" +
                                                  lumo::text::floatText(valueOrZero(center, 1)));
    const ControlPointSet* s = set();
    if (!s) {
        return;
    }
    // Goes through all descriptions, not just the visible ones, so hidden parameters survive a
    // round trip. One the filter lacks is written as 0. Only the first component of a parameter is
    // stored.
    for (const ControlPointParameterDescription& d : s->_parameterDescriptions) {
        Node param = element.appendChild(String("param"));
        param.appendAttribute(String("name"), d.name);
        param.appendAttribute(String("value"), lumo::text::floatText(valueOrZero(
                                                   handleValue(filter, _handle, d.name), 0)));
    }
}

// Fills the record and touches neither a point nor the filter, so callers can read everything
// before they change the set. Returns 0 when the element has no id, which
// ControlPointSet::deserialize replaces with a fresh one. The group id and the center are
// required.
uint32_t ControlPoint::deserialize(const Node& element, MementoPoint& record) {
    record.groupID = readGroupId(element.findAttributeChecked(String("group-id")));
    const lumo::xml::XmlDocumentRapid::AttributeIterator idAttribute =
        element.findAttribute(String("id"));
    const uint32_t id = idAttribute.valid() ? readId(idAttribute) : 0;
    const String center = element.findAttributeChecked(String("center")).value();
    // For "12.5;40" the semicolon is at index 4, so the first four characters give 12.5 and the
    // text from index 5 gives 40.
    const size_t semicolon = center.find(';');
    if (semicolon == String::npos) {
        throw XmlException(std::string("ControlPoint::deserialize: Missing semicolon"));
    }
    record.center[0] = lumo::text::parseFloat(String(center, 0, semicolon));
    record.center[1] = lumo::text::parseFloat(String(center, semicolon + 1));
    for (Node child = element.beginChildren(); child.valid(); ++child) {
        if (!(child.name() == "param")) {
            throw XmlException(std::string("ControlPoint::deserialize: Unexpected handle subnode"));
        }
        const String name = child.findAttributeChecked(String("name")).value();
        // If a name occurs twice, the later value replaces the earlier one.
        record.parameters[name] = readFloat(child.findAttributeChecked(String("value")));
    }
    return id;
}

String ControlPoint::toXml() const {
    const ControlPointSet* s = checkedSet();
    if (!s) {
        return String();
    }
    const lumo::xml::XmlDocumentRapid::Ptr document =
        lumo::xml::XmlDocumentRapid::create(String("cp"));
    Node root = document->rootNode();
    {
        // The inner block ends the read lock as soon as the values are copied into the document,
        // before the text is built.
        FilterLocker::ReadLock lock(s->_filterLocker);
        serialize(*lock.filter(), root);
    }
    // Added here and not in serialize, so the mark appears in copied text but not in the XML of
    // the whole set.
    root.appendAttribute(String("cpset"), s->identityText());
    return document->toString();
}

String ControlPointSet::identityText() const {
    return lumo::text::ptostr(const_cast<ControlPointSet*>(this));
}

void ControlPointSet::serialize(Node element) const {
    if (!hasLocker()) {
        LUMO_LOGF(ERROR, "Can not serialize Controlpoint set!");
        return;
    }
    // One lock spans all points, so their values come from a single state of the filter.
    FilterLocker::ReadLock lock(_filterLocker);
    element.appendAttribute(String("version"), String("1.0"));
    // Both counters are stored, not just the ids in use, so that after loading, the id of a point
    // removed earlier is not handed out again.
    element.appendAttribute(String("new-group-id"), int(_newGroupID));
    element.appendAttribute(String("new-id"), idText(_newID));
    for (const Ptr& p : _controlPoints) {
        Node cp = element.appendChild(String("cp"));
        cp.appendAttribute(String("parent"), String(p->isGroupParent() ? "1" : "0"));
        p->serialize(*lock.filter(), cp);
    }
}

// Works in stages: all children are parsed into `read`, then the ids are checked and assigned, and
// only then are the old points dropped and the new ones built. New checks that can throw belong
// before the old points are released, or a failure would leave the set half replaced.
void ControlPointSet::deserialize(const Node& element) {
    if (!(element.findAttributeChecked(String("version")).value() == "1.0")) {
        throw XmlException(std::string("ControlPointSet::deserialize: Unsupported version"));
    }
    int32_t newGroupID = readGroupId(element.findAttributeChecked(String("new-group-id")));
    const lumo::xml::XmlDocumentRapid::AttributeIterator newIdAttribute =
        element.findAttribute(String("new-id"));
    // The attribute is optional; 0 stands for a missing one and makes the set's own counter the
    // starting point below.
    const uint32_t storedNewID = newIdAttribute.valid() ? readId(newIdAttribute) : 0;
    if (!hasLocker()) {
        LUMO_FAIL("_filterLocker");
        return;
    }

    FilterLocker::WriteLock lock(_filterLocker);
    struct ReadPoint {
        MementoPoint record;
        uint32_t id;
        bool parent;
    };
    std::vector<ReadPoint> read;
    const uint64_t maxPoints = lock->maxHandleCount();
    // Children beyond the filter's handle limit are ignored without an error and are not even
    // parsed. With a limit of 10 and 12 children, the last two are dropped.
    for (Node child = element.beginChildren(); child.valid() && read.size() < maxPoints; ++child) {
        if (!(child.name() == "cp")) {
            throw XmlException(
                std::string("ControlPointSet::deserialize: Unexpected subnode type"));
        }
        ReadPoint point;
        point.id = ControlPoint::deserialize(child, point.record);
        point.parent = child.findAttributeChecked(String("parent")).value() == "1";
        read.push_back(point);
    }

    // Two points of one id would make undo restore the wrong one, and ids handed out later
    // must not meet the ids read.
    std::set<uint32_t> ids;
    uint32_t nextID = storedNewID != 0 ? storedNewID : _newID;
    for (const ReadPoint& point : read) {
        // Several points may lack an id, so 0 is not counted as a duplicate.
        if (point.id == 0) {
            continue;
        }
        if (!ids.insert(point.id).second) {
            throw XmlException(String("ControlPointSet::deserialize: Duplicate control point id ") +
                               idText(point.id));
        }
        // With a stored "new-id" of 5 and points 3 and 9, nextID stays 5 after the first and
        // becomes 10 after the second.
        nextID = std::max(nextID, point.id + 1);
    }
    newGroupID = std::max(newGroupID, 1);
    // Needs a loop of its own: missing ids can be filled in only after the loop above has raised
    // nextID past every id read, or a fresh id could equal one that comes later in the element.
    for (ReadPoint& point : read) {
        if (point.id == 0) {
            point.id = nextID++;
        }
        // With a stored "new-group-id" of 2 and a point in group 4, the next group id becomes 5.
        // Ungrouped points contribute 1, which never lowers the result.
        newGroupID = std::max(newGroupID, point.record.groupID + 1);
    }

    for (const Ptr& p : _controlPoints) {
        // The old points give up their handles before the new ones ask for theirs, so both sets
        // need not fit into the filter at once.
        p->releaseHandle(*lock.filter());
        // The lambda captures the point by value because it runs after the containers below have
        // been cleared.
        queue(lumo::util::Function0<void>([this, p] { controlPointRemoved.emit(p); }));
    }
    _controlPoints.clear();
    _cpFromIdMap.clear();
    _selection.clear();
    _currentControlPoint = Ptr();

    std::map<int32_t, Ptr> groupParents;
    for (const ReadPoint& point : read) {
        const Ptr p =
            ControlPoint::create(_anchor, point.record.groupID, point.id, ControlPoint::NO_HANDLE);
        _controlPoints.push_back(p);
        _cpFromIdMap[p->id()] = p;
        p->_handle = lock->addHandle();
        if (p->_handle == ControlPoint::NO_HANDLE) {
            LUMO_FAIL("cp->_handle != filtering::Handle()");
        }
        // No single changes are queued, since listeners learn of the whole point through
        // controlPointAdded.
        restoreControlPoint(point.record, p, *lock.filter(), false);
        queue(lumo::util::Function0<void>([this, p] { controlPointAdded.emit(p); }));
        if (point.parent) {
            // If two points of one group are marked as parent, the later one is kept.
            groupParents[point.record.groupID] = p;
        }
    }
    _newGroupID = newGroupID;
    _newID = nextID;
    _groupParents = groupParents;
}

// Compares before it writes, so restoring a point that already matches its record sets nothing in
// the filter and queues nothing. The group id is restored even if the point has no handle; the
// values need one.
void ControlPointSet::restoreControlPoint(const MementoPoint& record, const Ptr& point,
                                          lumo::filtering::Filter& filter, bool notify) {
    if (record.groupID != point->_groupID) {
        point->_groupID = record.groupID;
        if (notify) {
            markStructureChanged();
        }
    }
    if (!filter.hasHandle(point->_handle)) {
        return;
    }
    const float* center = handleValue(filter, point->_handle, kCenter);
    // The negated equality makes a NaN count as a difference, because NaN compares unequal even to
    // itself. Both coordinates are written together, so a move along one axis still queues a
    // single centerChanged.
    if (center && (!(center[0] == record.center[0]) || !(center[1] == record.center[1]))) {
        filter.setHandleParameter(point->_handle, kCenter, record.center[0], record.center[1]);
        if (notify) {
            queue(lumo::util::Function0<void>([this, point] { centerChanged.emit(point); }));
        }
    }
    for (const auto& entry : record.parameters) {
        const String name = entry.first;
        // A record can name a parameter the current filter does not have. It is logged and
        // skipped, and the remaining ones are still restored.
        if (!filter.hasHandleParameter(name)) {
            LUMO_LOGF(WARNING,
                      "Restoring handle parameter '%*' failed: The filter has no such handle "
                      "parameter.") %
                name;
            continue;
        }
        const float* value = filter.handleParameterValues(point->_handle, name);
        if (value && value[0] == entry.second) {
            continue;
        }
        filter.setHandleParameter(point->_handle, name, entry.second);
        if (notify) {
            queue(lumo::util::Function0<void>(
                [this, point, name] { parameterChanged.emit(point, name); }));
        }
    }
}

ControlPointSet::Ptr ControlPointSet::addControlPointFromXml(const String& text, bool keepGroup) {
    const lumo::xml::XmlDocumentRapid::Ptr document =
        lumo::xml::XmlDocumentRapid::loadFromData(text);
    if (!document || !hasLocker()) {
        return Ptr();
    }
    const Node root = document->rootNode();
    MementoPoint record;
    uint32_t readID = 0;
    try {
        const lumo::xml::XmlDocumentRapid::AttributeIterator identity =
            root.findAttribute(String("cpset"));
        // The mark is compared before the rest is parsed, so text from another set is turned away
        // without a warning in the log.
        if (!identity.valid() || !(identity.value() == identityText())) {
            return Ptr();
        }
        readID = ControlPoint::deserialize(root, record);
    } catch (const XmlException& e) {
        LUMO_LOGF(WARNING, "Pasted control point not read: %*") % e.what();
        return Ptr();
    }

    FilterLocker::WriteLock lock(_filterLocker);
    if (lock->handleCount() >= lock->maxHandleCount()) {
        return Ptr();
    }
    // The handle is obtained before the point exists or a container is touched, so the throw below
    // leaves the set's lists and counters as they were.
    const int64_t handle = lock->addHandle();
    if (handle == ControlPoint::NO_HANDLE) {
        throw lumo::Exception("Invalid Handle");
    }
    const Ptr p = ControlPoint::create(_anchor, record.groupID, readID, handle);
    restoreControlPoint(record, p, *lock.filter(), false);
    // The new id must be in place before the map entry is made. Text copied from point 4 while
    // _newID is 9 yields point 9; registering it earlier would replace the entry of the original
    // point 4.
    p->_id = allocateID();
    _cpFromIdMap[p->id()] = p;
    // The copy stays in its group only if that group still has a parent here. It joins as a
    // member: _groupParents is not changed.
    if (!keepGroup || _groupParents.count(p->_groupID) == 0) {
        p->_groupID = 0;
    }
    _controlPoints.push_back(p);
    queue(lumo::util::Function0<void>([this, p] { controlPointAdded.emit(p); }));
    return p;
}

MementoPoint ControlPointSet::recordOf(const Ptr& point,
                                       const lumo::filtering::Filter& filter) const {
    MementoPoint record;
    // The record refers to the point object itself and not just its id, so setMemento can put the
    // same object back after a removal.
    record._cp = point;
    record.groupID = point->_groupID;
    const float* center = handleValue(filter, point->_handle, kCenter);
    record.center[0] = valueOrZero(center, 0);
    record.center[1] = valueOrZero(center, 1);
    for (const ControlPointParameterDescription& d : _parameterDescriptions) {
        record.parameters[d.name] = valueOrZero(handleValue(filter, point->_handle, d.name), 0);
    }
    return record;
}

// Copies the values out of the filter, so later edits do not alter the memento. Selection, current
// point and _newID are not recorded; undo therefore does not take back ids already handed out.
// Without a filter the memento has the group data but no points.
Memento::Ptr ControlPointSet::createMemento() const {
    Memento::Ptr memento(new Memento);
    memento->newGroupID = _newGroupID;
    memento->groupParents = _groupParents;
    if (!hasLocker()) {
        return memento;
    }
    FilterLocker::ReadLock lock(_filterLocker);
    for (const Ptr& p : _controlPoints) {
        memento->_points.push_back(recordOf(p, *lock.filter()));
    }
    return memento;
}

// Brings the list into the memento's order one position at a time, which pushes points the memento
// lacks to the end, where the last loop removes them. From [A, B, C] to a memento of [C, A]: the
// first step swaps to [C, B, A], the second to [C, A, B], and B is then removed.
void ControlPointSet::setMemento(const Memento::Ptr& memento) {
    if (!memento || !hasLocker()) {
        return;
    }
    FilterLocker::WriteLock lock(_filterLocker);
    _newGroupID = memento->newGroupID;
    if (!(_groupParents == memento->groupParents)) {
        _groupParents = memento->groupParents;
        markStructureChanged();
    }
    const size_t count = memento->_points.size();
    for (size_t i = 0; i < count; ++i) {
        const MementoPoint& record = memento->_points[i];
        const Ptr p = record._cp;
        if (!p) {
            LUMO_FAIL("memento->_points[i]._cp");
            continue;
        }
        const int g = indexOf(p);
        if (g >= 0) {
            if (size_t(g) != i) {
                std::swap(_controlPoints[size_t(g)], _controlPoints[i]);
                markStructureChanged();
            }
            // This point was in the set all along, so its changes are queued one by one. A revived
            // point, below, is announced as added instead.
            restoreControlPoint(record, p, *lock.filter(), true);
        } else {
            // The point was detached, so it gets the set's anchor back and a new handle; its
            // former one was given up on removal.
            p->_set = _anchor;
            p->_handle = lock->addHandle();
            if (p->_handle == ControlPoint::NO_HANDLE) {
                LUMO_FAIL("cp->_handle != filtering::Handle()");
            }
            // The clamp keeps the insert position within the vector.
            _controlPoints.insert(_controlPoints.begin() + long(std::min(i, _controlPoints.size())),
                                  p);
            queue(lumo::util::Function0<void>([this, p] { controlPointAdded.emit(p); }));
            restoreControlPoint(record, p, *lock.filter(), false);
        }
        // A point must still be registered under its id when it returns, because
        // controlPointFromId finds it through this map.
        const auto known = _cpFromIdMap.find(p->id());
        if (known == _cpFromIdMap.end() || known->second != p) {
            LUMO_FAIL("_cpFromIdMap[memento->_points[i]._cp->id()] == memento->_points[i]._cp");
        }
    }
    while (_controlPoints.size() > count) {
        const Ptr p = _controlPoints.back();
        _controlPoints.pop_back();
        // The handle must be removed from the filter before the field is reset, as the field is
        // the only source of its value here. The point's entry in _cpFromIdMap is left alone, so a
        // later memento can revive it under the same id.
        lock->removeHandle(p->_handle);
        p->_handle = ControlPoint::NO_HANDLE;
        p->_set = lumo::util::SharedPtr<ControlPointSetAnchor>();
        _selection.erase(p);
        if (_currentControlPoint == p) {
            _currentControlPoint = Ptr();
        }
        queue(lumo::util::Function0<void>([this, p] { controlPointRemoved.emit(p); }));
    }
}

void ControlPointSet::serializeMemento(const Memento::Ptr& memento, Node element) const {
    Node points = element.appendChild(String("points"));
    for (const MementoPoint& record : memento->_points) {
        Node point = points.appendChild(String(MEMENTO_POINT));
        point.appendAttribute(String("groupID"), int(record.groupID));
        point.appendAttribute(String("centerX"), lumo::text::floatText(record.center[0]));
        point.appendAttribute(String("centerY"), lumo::text::floatText(record.center[1]));
        // Pointers cannot be stored, so points are written as ids, with 0 for a null one.
        point.appendAttribute(String("id"), idText(record._cp ? record._cp->id() : 0));
        for (const auto& entry : record.parameters) {
            Node item = point.appendChild(String(MEMENTO_PARAMSITEM));
            item.appendAttribute(String("key"), entry.first);
            item.appendAttribute(String("val"), lumo::text::floatText(entry.second));
        }
    }
    Node groups = element.appendChild(String("groupcp"));
    for (const auto& entry : memento->groupParents) {
        Node item = groups.appendChild(String(MEMENTO_GROUPCPITEM));
        item.appendAttribute(String("key"), int(entry.first));
        item.appendAttribute(String("val"), idText(entry.second ? entry.second->id() : 0));
    }
    element.appendAttribute(String("newgid"), int(memento->newGroupID));
}

Memento::Ptr ControlPointSet::deserializeMemento(const Node& element) {
    Memento::Ptr memento(new Memento);
    memento->newGroupID = element.findAttributeChecked(String("newgid")).valueInt();
    const Node groups = requiredChild(element, String("groupcp"));
    for (Node item = groups.beginChildren(); item.valid(); ++item) {
        if (!(item.name() == MEMENTO_GROUPCPITEM)) {
            LUMO_FAIL("item.name() == MEMENTO_GROUPCPITEM");
        }
        const int key = item.findAttributeChecked(String("key")).valueInt();
        // Group parents and records both go through controlPointFromId, so a parent and its record
        // below resolve to the same object for the same id. setMemento relies on this, as it
        // compares and looks up points by pointer.
        memento->groupParents[key] =
            controlPointFromId(readId(item.findAttributeChecked(String("val"))));
    }
    const Node points = requiredChild(element, String("points"));
    for (Node subnode = points.beginChildren(); subnode.valid(); ++subnode) {
        if (!(subnode.name() == MEMENTO_POINT)) {
            LUMO_FAIL("subnode.name() == MEMENTO_POINT");
        }
        MementoPoint record;
        record.groupID = subnode.findAttributeChecked(String("groupID")).valueInt();
        record.center[0] = readFloat(subnode.findAttributeChecked(String("centerX")));
        record.center[1] = readFloat(subnode.findAttributeChecked(String("centerY")));
        const uint32_t id = readId(subnode.findAttributeChecked(String("id")));
        for (Node item = subnode.beginChildren(); item.valid(); ++item) {
            if (!(item.name() == MEMENTO_PARAMSITEM)) {
                LUMO_FAIL("item.name() == MEMENTO_PARAMSITEM");
            }
            record.parameters[item.findAttributeChecked(String("key")).value()] =
                readFloat(item.findAttributeChecked(String("val")));
        }
        record._cp = controlPointFromId(id);
        memento->_points.push_back(record);
    }
    return memento;
}

}  // namespace lumo::guiext
