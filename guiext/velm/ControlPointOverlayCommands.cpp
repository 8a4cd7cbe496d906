// The editing commands of the control-point overlay: copy and paste of one point through the
// overlay's own clipboard, duplicate, delete, selection, reset, group and ungroup, and the
// context menu of a point.

#include <algorithm>
#include <memory>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/GenericViewport.h"
#include "gui/MenuItem.h"
#include "guiext/velm/ControlPointOverlay.h"

namespace lumo::guiext {

namespace {

using String = lumo::text::FastString<char>;
using Vec = ControlPointOverlay::Vec;

}  // namespace

// Works on the current point alone, not on the whole selection. A nonzero fixedCpCount() refuses
// it, as it does paste, duplicate and delete.
bool ControlPointOverlay::canCopy() {
    return _set && _set->currentControlPoint() && !fixedCpCount();
}

void ControlPointOverlay::copy() {
    if (canCopy()) {
        _clipboard = _set->currentControlPoint()->toXml();
    }
}

// A full set is not tested here, so at the limit paste() is still reached and answers with a beep.
bool ControlPointOverlay::canPaste() {
    return _set && _clipboard.length() > 0 && !fixedCpCount();
}

void ControlPointOverlay::paste() {
    if (!canPaste()) {
        return;
    }
    // Strictly less, since one point is about to be added: with a maximum of 10, nine points leave
    // room and ten do not.
    if (static_cast<uint32_t>(_set->numControlPoints()) < _set->maxControlPoints()) {
        setActive(true, _clipboard);
    } else {
        beep();
    }
}

// Every selected point needs its own free slot: with 8 of 10 points in use, two selected points
// fit (10 >= 10) and three do not. An empty selection can pass here; duplicateSelection() turns it
// away.
bool ControlPointOverlay::canDuplicate() {
    return _set && !fixedCpCount() &&
           _set->maxControlPoints() >=
               static_cast<uint32_t>(_set->numControlPoints()) + _set->selection().size();
}

void ControlPointOverlay::duplicateSelection() {
    if (!canDuplicate()) {
        return;
    }
    FilterLocker::WriteLock lock(_set->filterLocker());
    // Copied, because the loop below moves the selection from the originals to the duplicates
    // while it walks this list.
    const Points previous = _set->selection();
    if (previous.empty()) {
        return;
    }
    beforeChange(_set->selection(), CkDuplicate, previous);
    // The inverse scale makes the shift of 10 hold in global coordinates: at a global scale of 2,
    // k is 0.5, so the copy moves by 5 in the overlay, which comes out as 10.
    const Vec k = globalTransform().inverse().scale();
    const Vec limit =
        hasContainer() ? container()->visibleImageRect(this).maxs - Vec(1, 1) : size() - Vec(1, 1);
    for (const ControlPoint::Ptr& point : previous) {
        try {
            const ControlPoint::Ptr copy = _set->addControlPointFromXml(point->toXml(), true);
            if (!copy) {
                break;
            }
            Vec p = storedToControl(point->center()) + Vec(10 * k.x, 10 * k.y);
            // Keeps the copy 1 inside the far edges: with a limit of 99, a point at 95 lands on 99
            // instead of 105.
            p = Vec(std::min(p.x, limit.x), std::min(p.y, limit.y));
            const Vec stored = controlToStored(p);
            copy->setCenter(stored.x, stored.y);
            _set->setSelected(point, false);
            _set->setSelected(copy, true);
        } catch (const lumo::Exception&) {
            // A point that throws does not keep the remaining ones from being duplicated.
            continue;
        }
    }
    lock.unlock();
    afterChange(_set->selection(), CkDuplicate, previous);
    if (ControlPointWidget* w = widgetFor(_set->currentControlPoint())) {
        w->focusDragger();
    }
}

bool ControlPointOverlay::canDelete() {
    if (!_set || _set->selection().empty() || fixedCpCount()) {
        return false;
    }
    // Points that are not displayed cannot be deleted unless the flag permits it; display by the
    // linked overlay counts too.
    return (_flags & CpoDeleteWhileHidden) || _pointsVisible ||
           (_linkedOverlay && _linkedOverlay->_pointsVisible);
}

void ControlPointOverlay::deleteSelection() {
    if (canDelete()) {
        removeControlPoints(_set->selection());
    }
}

void ControlPointOverlay::removeControlPoints(const Points& points) {
    if (!_set) {
        return;
    }
    FilterLocker::WriteLock lock(_set->filterLocker());
    for (const ControlPoint::Ptr& p : points) {
        _set->removeControlPoint(p);
    }
    editFinished();
}

bool ControlPointOverlay::canSelectAll() {
    return _set && _set->numControlPoints() > 0;
}

void ControlPointOverlay::selectAll() {
    if (!_set) {
        return;
    }
    for (int i = 0; i < _set->numControlPoints(); ++i) {
        _set->setSelected(_set->controlPoint(i), true);
    }
}

bool ControlPointOverlay::canSelectNone() {
    return _set && !_set->selection().empty();
}

void ControlPointOverlay::selectNone() {
    if (_set) {
        _set->setSelection(Points());
    }
}

void ControlPointOverlay::resetParameters() {
    if (!_set) {
        return;
    }
    const std::vector<ControlPointParameterDescription> descriptions =
        _set->visibleParameterDescriptions();
    for (const ControlPointParameterDescription& d : descriptions) {
        // Parameters with a negative order keep their current value.
        if (d.ui.order < 0) {
            continue;
        }
        // One component is expected, because only defaultValue[0] is written below.
        if (d.components != 1) {
            LUMO_FAIL("paramInfo[i].filter.components == 1");
        }
        setParameter(_set->selection(), d.name, d.defaultValue[0]);
    }
}

void ControlPointOverlay::groupSelection() {
    if ((_flags & CpoNoGrouping) || !_set) {
        return;
    }
    const Points selection = _set->selection();
    if (!_set->canGroup(selection)) {
        return;
    }
    beforeChange(selection, CkGroup, selection);
    ControlPoint::Ptr parent = _set->currentControlPoint();
    _set->group(parent, selection);
    // Read again after grouping, so that afterChange() gets the selection as group() left it. Only
    // then is it narrowed to the current point.
    const Points grouped = _set->selection();
    afterChange(grouped, CkGroup, grouped);
    _set->selectOnly(_set->currentControlPoint());
}

void ControlPointOverlay::ungroupSelection() {
    if ((_flags & CpoNoGrouping) || !_set) {
        return;
    }
    // Gathers whole groups, so unselected members are released as well. Being a set, it holds each
    // point once even when several points of one group are selected.
    Points members;
    for (const ControlPoint::Ptr& p : _set->selection()) {
        if (p->isGrouped()) {
            const Points group = p->groupMembers();
            members.insert(group.begin(), group.end());
        }
    }
    if (members.empty()) {
        return;
    }
    beforeChange(members, CkUngroup, members);
    _set->ungroup(members);
    afterChange(members, CkUngroup, members);
    _set->setSelection(members);
}

void ControlPointOverlay::showContextMenu() {
    lumo::gui::GenericViewport* vp = viewport();
    if (!vp) {
        return;
    }
    std::unique_ptr<lumo::gui::Menu> menu(vp->createMenu());
    if (!menu) {
        return;
    }
    // The enabled states are worked out once, while the menu is built. The handler captures the
    // action by value, since this helper's parameters are gone when an item is activated.
    auto add = [&](const char* label, bool enabled, void (ControlPointOverlay::*action)()) {
        lumo::gui::MenuItem* item = menu->addItem(
            lumo::i18n::translate(String(label, lumo::text::MrmStatic)), lumo::gui::KeyShortcut());
        if (item) {
            item->setEnabled(enabled);
            item->OnActivated.connect(
                [this, action](const lumo::gui::MenuEvent&) { (this->*action)(); });
        }
    };
    add("Delete", canDelete(), &ControlPointOverlay::deleteSelection);
    add("Duplicate", canDuplicate(), &ControlPointOverlay::duplicateSelection);
    add("Reset", _set && !_set->selection().empty(), &ControlPointOverlay::resetParameters);
    // If the current point has no widget, the menu opens at the overlay's origin.
    ControlPointWidget* w = widgetFor(_set ? _set->currentControlPoint() : ControlPoint::Ptr());
    menu->popup(this, w ? w->draggerCenter() : Vec(0, 0));
}

}  // namespace lumo::guiext
