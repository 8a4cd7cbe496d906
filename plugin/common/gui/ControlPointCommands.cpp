/*
 * Undoable edits of a set of control points: restoring a snapshot, deleting points, moving them
 * and setting one parameter. The snapshot command is handed both states, while the others record
 * what undo needs in execute(), just before they change anything. Move and value commands can
 * absorb a following command of their own kind through canMerge() and merge(), so a run of small
 * steps is undone at once. Undo also puts a selection back, after the points themselves are
 * restored.
 */
#include "plugin/common/gui/ControlPointCommands.h"

#include <memory>
#include <typeinfo>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "guiext/FilterLocker.h"
#include "plugin/common/gui/ControlPointNamer.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
const String kTab("\t");
// Largest difference in either coordinate at which two positions still count as the same.
constexpr double kPositionTolerance = 1e-7;

// One write scope of the set's filter around a batch of point changes; nested scopes only
// count, and the outermost one announces the change once.
class ChangeScope {
public:
    explicit ChangeScope(const ControlPointSetPtr& set) {
        // A set without a locker gets no lock, and the scope then does nothing.
        if (util::SharedPtr<guiext::FilterLocker> locker = set->filterLocker()) {
            _lock.reset(new guiext::FilterLocker::WriteLock(locker));
        }
    }

private:
    std::unique_ptr<guiext::FilterLocker::WriteLock> _lock;
};

String tr(const char* text) {
    return i18n::translate(String(text));
}

String filled(const String& format, const String& argument) {
    return text::FormatStream(format.c_str()).add(argument).string();
}

String namesOf(const ControlPointSetPtr& set, const guiext::ControlPointSetOf& points,
               bool partialGroups) {
    String names;
    ControlPointNamer(set).describe(points, partialGroups, names);
    return names;
}

void logCommand(const char* format, const String& description) {
    LUMO_LOGF(INFO, format) % description;
}

}  // namespace

MementoCommand::MementoCommand(const ControlPointSetPtr& set, const guiext::Memento::Ptr& before,
                               const guiext::Memento::Ptr& after,
                               const guiext::ControlPointSetOf& selectionBefore,
                               const guiext::ControlPointSetOf& selectionAfter,
                               const String& description)
    : _before(before),
      _after(after),
      _selectionBefore(selectionBefore),
      _selectionAfter(selectionAfter),
      _set(set),
      _description(description) {}

void MementoCommand::execute() {
    logCommand("MementoCommand::execute: %* ", _description);
    // The first run leaves the selection alone; undo() and redo() set it.
    _set->setMemento(_after);
}

void MementoCommand::undo() {
    logCommand("MementoCommand::undo: %* ", _description);
    _set->setMemento(_before);
    // Comes after the memento, because the selection may name points that the restored state has
    // to bring back first.
    _set->setSelection(_selectionBefore);
}

void MementoCommand::redo() {
    logCommand("MementoCommand::redo: %* ", _description);
    _set->setMemento(_after);
    _set->setSelection(_selectionAfter);
}

// The names are collected here, while the points are still in the set, because description() is
// also needed after they are gone.
DeleteControlPointCommand::DeleteControlPointCommand(const ControlPointSetPtr& set,
                                                     const guiext::ControlPointSetOf& points,
                                                     const String& category)
    : _category(category), _set(set), _points(points), _names(namesOf(set, points, false)) {}

void DeleteControlPointCommand::execute() {
    logCommand("DeleteControlPointCommand::execute::BEGIN %* ", description());
    // Must be taken before the first removal, since undo() restores the points from it.
    _memento = _set->createMemento();
    ChangeScope scope(_set);
    for (const guiext::ControlPoint::Ptr& p : _points) {
        _set->removeControlPoint(p);
    }
}

void DeleteControlPointCommand::undo() {
    logCommand("DeleteControlPointCommand::undo: %* ", description());
    _set->setMemento(_memento);
    // The deleted points come back selected, whatever was selected before the deletion.
    _set->setSelection(_points);
}

void DeleteControlPointCommand::redo() {
    logCommand("DeleteControlPointCommand::redo: %* ", description());
    // Running execute() again also takes a fresh snapshot for the next undo.
    execute();
}

String DeleteControlPointCommand::description() const {
    const String heading = _category.empty() ? tr("SELECTIVE ADJUSTMENTS") : _category;
    return heading + kTab + filled(tr("Delete %*"), _names);
}

SetCPCenterCommand::SetCPCenterCommand(const ControlPointSetPtr& set,
                                       const std::vector<guiext::ControlPoint::Ptr>& points,
                                       const std::vector<Position>& targets, const String& category)
    : _set(set), _selection(points), _pos(targets) {
    LUMO_ASSERT(_selection.size() == _pos.size());
    // Keeps both lists the same length, because later loops use one index for points and targets.
    _pos.resize(_selection.size(), Position(0, 0));
    _names = namesOf(set, guiext::ControlPointSetOf(points.begin(), points.end()), false);
    _upperNames = text::upcase(_names);
    _plainDescription = _upperNames + kTab + tr("Move");
    // An empty category leaves the category text empty, which description() takes as the sign to
    // use the plain one.
    if (!category.empty()) {
        _categoryDescription = category + kTab + filled(tr("%* Move"), _names);
    }
}

void SetCPCenterCommand::execute() {
    ChangeScope scope(_set);
    for (size_t i = 0; i < _pos.size(); ++i) {
        const guiext::ControlPoint::Ptr& cp = _selection[i];
        // The centre has to be read before it is overwritten; undo(), redo() and continuesInto()
        // all depend on this record.
        _oldPosition[cp] = cp->center();
        cp->setCenter(_pos[i].x, _pos[i].y);
    }
}

void SetCPCenterCommand::undo() {
    // Despite its name, isEmpty() is true when the points sit at their targets, which is the state
    // undo has to start from.
    LUMO_ASSERT_MSG(isEmpty(), "isRedundant()");
    {
        // The block ends the write scope before the selection is set, so the move is complete by
        // then.
        ChangeScope scope(_set);
        for (const guiext::ControlPoint::Ptr& cp : _selection) {
            const Position& old = _oldPosition[cp];
            cp->setCenter(old.x, old.y);
        }
    }
    _set->setSelection(guiext::ControlPointSetOf(_selection.begin(), _selection.end()));
}

void SetCPCenterCommand::redo() {
    // Held across the check and execute(), whose own scope nests inside this one, so the redo
    // counts as one change.
    ChangeScope scope(_set);
    for (const guiext::ControlPoint::Ptr& cp : _selection) {
        LUMO_ASSERT((cp->center() - _oldPosition[cp]).maximumNorm() < 1e-7);
    }
    execute();
}

// True if the next move began where this one ended: a target of (0.5, 0.5) needs a recorded old
// centre of (0.5, 0.5) for the same point. A point without a record in the next command, as before
// its first execute(), gives false.
bool SetCPCenterCommand::continuesInto(const SetCPCenterCommand& next) const {
    for (size_t i = 0; i < _pos.size(); ++i) {
        const auto found = next._oldPosition.find(_selection[i]);
        if (found == next._oldPosition.end() ||
            !((_pos[i] - found->second).maximumNorm() < kPositionTolerance)) {
            return false;
        }
    }
    return true;
}

bool SetCPCenterCommand::canMerge(const ICommand& next) const {
    auto* newCmd = dynamic_cast<const SetCPCenterCommand*>(&next);
    // The typeid test keeps out derived classes that the cast would accept. The points must be the
    // same and in the same order, because the targets are matched to them by index.
    if (!newCmd || typeid(*newCmd) != typeid(*this) || newCmd->_set.get() != _set.get() ||
        newCmd->_selection != _selection) {
        return false;
    }
    // Folding a move that did not start where this one ended would undo to the wrong place.
    if (!continuesInto(*newCmd)) {
        LUMO_FAIL(
            "(_pos[i] - newCmd->_oldPosition.find(_selection[i])->second) .maximumNorm() < "
            "1e-7");
        return false;
    }
    return true;
}

// Takes over the new targets but keeps the old centres of this command: x from 0.2 to 0.3 and then
// to 0.6 becomes 0.2 to 0.6, and undo returns to 0.2. The cast relies on canMerge() having agreed.
void SetCPCenterCommand::merge(const ICommand& next) {
    _pos = static_cast<const SetCPCenterCommand&>(next)._pos;
}

// Judged by where the points are now, so it is true right after execute() as well as for a move
// that would change nothing. A command without points is empty too.
bool SetCPCenterCommand::isEmpty() const {
    for (size_t i = 0; i < _pos.size(); ++i) {
        if ((_selection[i]->center() - _pos[i]).maximumNorm() > kPositionTolerance) {
            return false;
        }
    }
    return true;
}

String SetCPCenterCommand::description() const {
    return _categoryDescription.empty() ? _plainDescription : _categoryDescription;
}

SetCPValueCommand::SetCPValueCommand(const ControlPointSetPtr& set,
                                     const guiext::ControlPointSetOf& points, const String& name,
                                     float value, const String& category)
    : _set(set), _selection(points), _value(value), _name(name) {
    // An unknown name is not an error here; the description is reset to its defaults, so nothing
    // half filled stays behind.
    if (!set->findParameterDescription(name, _description)) {
        _description = guiext::ControlPointParameterDescription();
    }
    // Every value but the diameter reaches a grouped point's whole group.
    _names = namesOf(set, points, !(name == "diameter"));
    _upperNames = text::upcase(_names);
    const String& label = _description.ui.label;
    _plainDescription = _upperNames + kTab + label + kTab + valueText(value);
    if (!category.empty()) {
        // Kept separately because description() builds its text from the category each time.
        _category = category;
        _categoryDescription =
            category + kTab + _names + String(" ") + label + kTab + valueText(value);
    }
}

// Without a formatter the text is empty, and the value is left out of the description.
SetCPValueCommand::String SetCPValueCommand::valueText(float value) const {
    return _description.ui.formatter ? _description.ui.formatter(value) : String();
}

void SetCPValueCommand::execute() {
    ChangeScope scope(_set);
    for (const guiext::ControlPoint::Ptr& cp : _selection) {
        _oldValue[cp] = cp->parameterValue(_name);
        cp->setParameterValue(_name, _value);
    }
}

void SetCPValueCommand::undo() {
    // As with moves, undo expects the points to hold the value this command set.
    LUMO_ASSERT_MSG(isEmpty(), "isRedundant()");
    {
        ChangeScope scope(_set);
        for (const guiext::ControlPoint::Ptr& cp : _selection) {
            cp->setParameterValue(_name, _oldValue[cp]);
        }
    }
    _set->setSelection(_selection);
}

void SetCPValueCommand::redo() {
    ChangeScope scope(_set);
    for (const guiext::ControlPoint::Ptr& cp : _selection) {
        // Values are compared exactly, without the tolerance used for positions.
        LUMO_ASSERT(cp->parameterValue(_name) == _oldValue[cp]);
    }
    execute();
}

// The value set here must be the one the next command found at each point: after setting 0.3, a
// next command that started from 0.4 is refused.
bool SetCPValueCommand::continuesInto(const SetCPValueCommand& next) const {
    for (const guiext::ControlPoint::Ptr& cp : _selection) {
        const auto found = next._oldValue.find(cp);
        if (found == next._oldValue.end() || !(_value == found->second)) {
            return false;
        }
    }
    return true;
}

bool SetCPValueCommand::canMerge(const ICommand& next) const {
    auto* newCmd = dynamic_cast<const SetCPValueCommand*>(&next);
    // The parameter name has to match as well, so changes of two different parameters on the same
    // points remain separate undo steps.
    if (!newCmd || typeid(*newCmd) != typeid(*this) || newCmd->_set.get() != _set.get() ||
        newCmd->_selection != _selection || !(newCmd->_name == _name)) {
        return false;
    }
    if (!continuesInto(*newCmd)) {
        LUMO_FAIL("_value == newCmd->_oldValue.find(cp)->second");
        return false;
    }
    return true;
}

// Only the target value moves over: 0.1 to 0.3 followed by 0.3 to 0.5 becomes 0.1 to 0.5, and undo
// still returns to 0.1.
void SetCPValueCommand::merge(const ICommand& next) {
    _value = static_cast<const SetCPValueCommand&>(next)._value;
}

// Reads the points' present values, so it holds after execute() and also when the value was there
// beforehand.
bool SetCPValueCommand::isEmpty() const {
    for (const guiext::ControlPoint::Ptr& cp : _selection) {
        if (!(cp->parameterValue(_name) == _value)) {
            return false;
        }
    }
    return true;
}

SetCPValueCommand::String SetCPValueCommand::description() const {
    if (_category.empty()) {
        return _plainDescription;
    }
    // Put together anew on each call, so that it shows the value a merge() brought in.
    return _category + kTab + _names + String(" ") + _description.ui.label + kTab +
           valueText(_value);
}

}  // namespace lumo::plugin_common
