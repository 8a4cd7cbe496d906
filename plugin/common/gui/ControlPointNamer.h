#pragma once

#include <map>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "guiext/ControlPoint.h"

namespace lumo::guiext {
class ControlPointSet;
}

namespace lumo::plugin_common {

// The numbers and names the user sees for the control points and groups of one set, taken
// when the namer is made: points by their place in the set from 1, groups by the place of
// their first member from 1, and the list row of every point that is ungrouped or leads its
// group. Build one, use it at once and drop it.
class ControlPointNamer {
public:
    using String = text::FastString<char>;
    using Ptr = guiext::ControlPoint::Ptr;

    explicit ControlPointNamer(const util::SharedPtr<guiext::ControlPointSet>& set);

    // "Control Point N"; empty, with a report, for a point the namer does not know.
    String controlPointName(const Ptr& point) const;
    // "Group N"; empty, with a report, for an unknown or ungrouped point.
    String groupName(const Ptr& point) const;
    // -1, with a report, for a point without a row.
    int rowIndex(const Ptr& point) const;
    // One text naming the points and the groups they make up; a group only partly given is
    // named as a group when `partialGroups` is set, else by its points.
    void describe(const guiext::ControlPointSetOf& points, bool partialGroups, String& out) const;

private:
    util::SharedPtr<guiext::ControlPointSet> _controlPointSet;
    std::map<Ptr, int> _pointNumbers;
    std::map<Ptr, int> _rowIndices;
    std::map<Ptr, int> _groupNumbers;
};

}  // namespace lumo::plugin_common
