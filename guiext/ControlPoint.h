#pragma once

#include <cstdint>
#include <set>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

namespace lumo::filtering {
class Filter;
}

namespace lumo::guiext {

class ControlPointSet;
struct MementoPoint;

// The set's side of its points' back reference: cleared when the set goes, so that a point
// kept by an undo record or an observer never reaches a destroyed set.
struct ControlPointSetAnchor {
    ControlPointSet* set = nullptr;
};

// One control point of a set. It stores no values of its own: they are the values of its
// handle in the set's filter. Points are made only by their set.
class ControlPoint {
public:
    typedef lumo::util::SharedPtr<ControlPoint> Ptr;
    static constexpr uint32_t INVALID_ID = 0;
    static constexpr int64_t NO_HANDLE = -1;

    ControlPoint(const ControlPoint&) = delete;
    ControlPoint& operator=(const ControlPoint&) = delete;

    uint32_t id() const { return _id; }
    bool isDetached() const { return set() == nullptr; }
    bool isSelected() const;
    bool isCurrent() const;
    bool isGrouped() const { return _groupID != 0; }
    bool isGroupParent() const;
    int32_t groupID() const { return _groupID; }
    int64_t handle() const { return _handle; }
    std::set<Ptr> groupMembers() const;

    // A grouped point shares every value but "diameter" with its group; only the parent
    // changes the shared ones.
    void setParameterValue(const lumo::text::FastString<char>& name, float value);
    float parameterValue(const lumo::text::FastString<char>& name) const;
    void setCenter(double x, double y);
    lumo::math::GenVec<double, 2> center() const;

    // Writes "group-id", "id", "center" and one "param" child per parameter description of the
    // set; the caller holds a lock of the set's filter.
    void serialize(const lumo::filtering::Filter& filter,
                   lumo::xml::XmlDocumentRapid::NodeIterator element) const;
    // Reads one "cp" element into `record` (without its point) and returns the id it names,
    // 0 when it names none. Throws XmlException.
    static uint32_t deserialize(const lumo::xml::XmlDocumentRapid::NodeIterator& element,
                                MementoPoint& record);
    // The point as text for copy and paste, marked with the identity of its set.
    lumo::text::FastString<char> toXml() const;
    // Deletes the point's handle in the filter, which the caller holds write-locked; the point
    // keeps no handle afterwards, so that it never reaches one the filter hands out again.
    void releaseHandle(lumo::filtering::Filter& writeLocked);

    lumo::util::Signal0 selectionChanged;
    lumo::util::Signal1<lumo::text::FastString<char>> parameterChanged;
    lumo::util::Signal0 centerChanged;

private:
    friend class ControlPointSet;

    ControlPoint(const lumo::util::SharedPtr<ControlPointSetAnchor>& set, int32_t groupID,
                 uint32_t id, int64_t handle)
        : _set(set), _groupID(groupID), _handle(handle), _id(id) {}
    static Ptr create(const lumo::util::SharedPtr<ControlPointSetAnchor>& set, int32_t groupID,
                      uint32_t id, int64_t handle);

    // The set, or null for a point that left it (or whose set is gone); reported when null.
    ControlPointSet* checkedSet() const;
    ControlPointSet* set() const { return _set ? _set->set : nullptr; }

    lumo::util::WeakSharedPtr<ControlPoint> _self;
    lumo::util::SharedPtr<ControlPointSetAnchor> _set;
    int32_t _groupID;
    int64_t _handle;
    uint32_t _id;
};

typedef std::set<ControlPoint::Ptr> ControlPointSetOf;

}  // namespace lumo::guiext
