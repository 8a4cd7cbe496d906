/*
 * Numbers a set's points, groups and list rows in one pass in the constructor; the later queries
 * answer from the three maps filled there. Nothing refreshes the maps, so a namer kept while
 * points are added, removed or regrouped goes on giving the old numbers. describe() also asks the
 * points themselves for their group members, so after a regrouping it would mix current groups
 * with old numbers.
 */
#include "plugin/common/gui/ControlPointNamer.h"

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "guiext/ControlPointSet.h"

namespace lumo::plugin_common {

namespace {

using String = ControlPointNamer::String;

// The text is looked up with its placeholder still in it, and only the translated result is filled
// in. "Group %*" is therefore one translation entry for every group number.
String formatted(const char* format, const String& argument) {
    const String translated = i18n::translate(String(format));
    return text::FormatStream(translated.c_str()).add(argument).string();
}

String joined(const std::vector<int>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i) {
            out += ", ";
        }
        out += std::to_string(numbers[i]);
    }
    return String(out.c_str());
}

// Real numbers start at 1, so 0 marks a point that the map does not hold.
int numberIn(const std::map<ControlPointNamer::Ptr, int>& map, const ControlPointNamer::Ptr& p) {
    const auto it = map.find(p);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

ControlPointNamer::ControlPointNamer(const util::SharedPtr<guiext::ControlPointSet>& set)
    : _controlPointSet(set) {
    if (set.isNull()) {
        return;
    }
    int group = 1;
    int row = 0;
    for (int i = 0; i < set->numControlPoints(); ++i) {
        const Ptr point = set->controlPoint(i);
        // The first member met numbers its whole group, and the count check makes the later
        // members skip this. With points 1 and 3 in one group and 2 and 4 in another, point 1
        // gives both of its members group 1, and point 2 gives its own group 2.
        if (point->isGrouped() && _groupNumbers.count(point) == 0) {
            for (const Ptr& member : point->groupMembers()) {
                _groupNumbers[member] = group;
            }
            _groupNumbers[point] = group;
            ++group;
        }
        // `row` advances only for points that have a row, so other group members leave no gap. If
        // point 2 leads a group with point 3, points 1, 2 and 4 get rows 0, 1 and 2.
        if (!point->isGrouped() || point->isGroupParent()) {
            _rowIndices[point] = row++;
        }
        _pointNumbers[point] = i + 1;
    }
}

String ControlPointNamer::controlPointName(const Ptr& point) const {
    const auto it = _pointNumbers.find(point);
    if (it == _pointNumbers.end()) {
        LUMO_FAIL("false");
        return String();
    }
    return formatted("Control Point %*", text::itostr(it->second, 10));
}

String ControlPointNamer::groupName(const Ptr& point) const {
    const auto it = _groupNumbers.find(point);
    if (it == _groupNumbers.end()) {
        LUMO_FAIL("false");
        return String();
    }
    return formatted("Group %*", text::itostr(it->second, 10));
}

int ControlPointNamer::rowIndex(const Ptr& point) const {
    const auto it = _rowIndices.find(point);
    if (it == _rowIndices.end()) {
        LUMO_FAIL("false");
        return -1;
    }
    return it->second;
}

void ControlPointNamer::describe(const guiext::ControlPointSetOf& points, bool partialGroups,
                                 String& out) const {
    guiext::ControlPointSetOf singles = points;
    guiext::ControlPointSetOf groups;
    // The loop walks `points` and erases from the copy `singles`, so removing members does not
    // disturb the iteration.
    for (const Ptr& point : points) {
        if (!point->isGrouped() || !point->isGroupParent()) {
            continue;
        }
        std::set<Ptr> members = point->groupMembers();
        members.insert(point);
        const bool whole = std::all_of(members.begin(), members.end(),
                                       [&](const Ptr& m) { return points.count(m) != 0; });
        if (!partialGroups && !whole) {
            continue;
        }
        groups.insert(point);
        for (const Ptr& m : members) {
            singles.erase(m);
        }
    }
    std::vector<int> pointNumbers;
    for (const Ptr& p : singles) {
        pointNumbers.push_back(numberIn(_pointNumbers, p));
    }
    std::vector<int> groupNumbers;
    for (const Ptr& p : groups) {
        groupNumbers.push_back(numberIn(_groupNumbers, p));
    }
    // The sets need not be in number order, so the numbers are sorted for display. Points 4 and 1
    // with the whole of group 2 read "Control Points 1, 4, Group 2" before translation.
    std::sort(pointNumbers.begin(), pointNumbers.end());
    std::sort(groupNumbers.begin(), groupNumbers.end());
    std::string result;
    if (!pointNumbers.empty()) {
        result = formatted(pointNumbers.size() == 1 ? "Control Point %*" : "Control Points %*",
                           joined(pointNumbers))
                     .c_str();
    }
    if (!groupNumbers.empty()) {
        if (!result.empty()) {
            result += ", ";
        }
        result +=
            formatted(groupNumbers.size() == 1 ? "Group %*" : "Groups %*", joined(groupNumbers))
                .c_str();
    }
    out = String(result.c_str());
}

}  // namespace lumo::plugin_common
