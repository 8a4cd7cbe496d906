#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/Filter.h"
#include "guiext/ControlPoint.h"
#include "guiext/ControlPointMemento.h"
#include "guiext/ControlPointParameterDescription.h"
#include "guiext/FilterLocker.h"

namespace lumo::guiext {

// The control points of one filter: each point is a handle of the filter, whose per-handle
// parameters hold the point's values. The set hands out ids, groups points so that they share
// their values, keeps the selection and the current point, and describes the handle
// parameters for the sliders. Changes are announced only once the outermost write lock of the
// filter's locker is released. GUI thread only.
class ControlPointSet {
public:
    typedef ControlPoint::Ptr Ptr;

    ControlPointSet();
    explicit ControlPointSet(const lumo::filtering::SharedFilter& filterHolder);
    virtual ~ControlPointSet();
    ControlPointSet(const ControlPointSet&) = delete;
    ControlPointSet& operator=(const ControlPointSet&) = delete;

    void setFilter(const lumo::filtering::SharedFilter& filterHolder);
    void setFilters(const std::vector<lumo::filtering::SharedFilter>& filters);
    // Empties the set and binds it to the locker's filter.
    void setFilterLocker(const lumo::util::SharedPtr<FilterLocker>& locker);
    lumo::util::SharedPtr<FilterLocker> filterLocker() const { return _filterLocker; }

    int numControlPoints() const { return static_cast<int>(_controlPoints.size()); }
    uint32_t maxControlPoints() const;
    Ptr controlPoint(int i) const;
    int indexOf(const Ptr& point) const;

    // Null when the filter holds its maximum number of handles or refuses one.
    Ptr addControlPoint();
    void removeControlPoint(const Ptr& point);
    // A point that was never in the set comes back detached, and stays known under that id.
    Ptr controlPointFromId(uint32_t id);
    uint32_t allocateID() { return _newID++; }
    int32_t allocateGroupID() { return _newGroupID++; }

    void setSelected(const Ptr& point, bool selected);
    void setSelection(const ControlPointSetOf& points);
    void selectOnly(const Ptr& point);
    ControlPointSetOf selection() const { return _selection; }
    bool isSelected(const Ptr& point) const { return _selection.count(point) != 0; }
    void setCurrentControlPoint(const Ptr& point);
    Ptr currentControlPoint() const { return _currentControlPoint; }

    bool canGroup(const ControlPointSetOf& points) const;
    bool commonGroupID(const ControlPointSetOf& points, int32_t& groupID) const;
    std::set<int32_t> groupIDs(const ControlPointSetOf& points) const;
    // `parent` may be null and is returned filled in.
    void group(Ptr& parent, const ControlPointSetOf& points);
    void ungroup(const ControlPointSetOf& points);

    const std::vector<ControlPointParameterDescription>& parameterDescriptions() const {
        return _parameterDescriptions;
    }
    const std::vector<ControlPointParameterDescription>& visibleParameterDescriptions() const {
        return _visibleParameterDescriptions;
    }
    bool findParameterDescription(const lumo::text::FastString<char>& name,
                                  ControlPointParameterDescription& description) const;
    void addParameterDescription(const ControlPointParameterDescription& filterDescription);
    void setParameterDescription(const lumo::text::FastString<char>& name,
                                 const ControlPointParameterUi& ui);

    // Makes one ungrouped point for every handle the filter already has, silently.
    void rebuildFromFilter();

    typedef lumo::xml::XmlDocumentRapid::NodeIterator Node;
    // Writes "version", "new-group-id", "new-id" and one "cp" child per point into `element`.
    void serialize(Node element) const;
    // Replaces the points with those of `element`. Throws XmlException, leaving the set as it
    // was, for a malformed element or one that names an id twice; "new-id" and
    // "new-group-id" are raised above the largest id and group id read.
    void deserialize(const Node& element);
    // A point copied with toXml from this set, with a new id; null for text that is not XML,
    // text from another set, or at the handle limit. Throws lumo::Exception "Invalid Handle"
    // when the filter refuses the handle.
    Ptr addControlPointFromXml(const lumo::text::FastString<char>& text, bool keepGroup);
    // "0x" and the set's address in upper-case hexadecimal: what toXml marks a point with.
    lumo::text::FastString<char> identityText() const;

    Memento::Ptr createMemento() const;
    void setMemento(const Memento::Ptr& memento);
    void serializeMemento(const Memento::Ptr& memento, Node element) const;
    // Points of ids the set does not know come back detached, to be revived by setMemento.
    Memento::Ptr deserializeMemento(const Node& element);

    lumo::util::Signal1<Ptr> controlPointAdded;
    lumo::util::Signal1<Ptr> controlPointRemoved;
    lumo::util::Signal1<Ptr> selectionChanged;
    lumo::util::Signal0 structureChanged;
    lumo::util::Signal2<Ptr, lumo::text::FastString<char>> parameterChanged;
    lumo::util::Signal1<Ptr> centerChanged;

private:
    friend class ControlPoint;
    struct PendingNotifications;

    void forwardPointSignals();
    void flushNotifications();
    void deliver(const PendingNotifications& pending);
    void onFilterHandlesChanged();
    bool detach(const Ptr& point, PendingNotifications& pending);
    MementoPoint recordOf(const Ptr& point, const lumo::filtering::Filter& filter) const;
    // Writes a record into a point; `notify` queues the changes it makes.
    void restoreControlPoint(const MementoPoint& record, const Ptr& point,
                             lumo::filtering::Filter& filter, bool notify);
    void queue(const lumo::util::Function0<void>& emission);
    void markStructureChanged();
    void rebuildVisibleDescriptions();
    // Empty when the set has no filter: locked operations then do nothing.
    bool hasLocker() const { return !_filterLocker.isNull(); }

    lumo::util::SharedPtr<ControlPointSetAnchor> _anchor;
    lumo::util::SharedPtr<FilterLocker> _filterLocker;
    lumo::filtering::SharedFilter _filter;
    std::vector<ControlPointParameterDescription> _parameterDescriptions;
    std::vector<ControlPointParameterDescription> _visibleParameterDescriptions;
    std::unique_ptr<PendingNotifications> _pendingNotifications;
    int32_t _newGroupID = 1;
    uint32_t _newID = 1;
    std::vector<Ptr> _controlPoints;
    std::map<uint32_t, Ptr> _cpFromIdMap;
    std::map<int32_t, Ptr> _groupParents;
    ControlPointSetOf _selection;
    Ptr _currentControlPoint;
    std::vector<lumo::util::Connection> _filterConnections;
};

}  // namespace lumo::guiext
