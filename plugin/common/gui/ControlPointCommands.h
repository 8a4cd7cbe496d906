#pragma once

#include <map>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/undo/ICommand.h"
#include "guiext/ControlPoint.h"
#include "guiext/ControlPointMemento.h"
#include "guiext/ControlPointParameterDescription.h"
#include "guiext/ControlPointSet.h"

namespace lumo::plugin_common {

// The undo records of control-point edits. None of them can be written into a saved history.
// The point changes of one command happen under one write lock of the set's filter, so
// renders see a move or a value change whole.

using ControlPointSetPtr = util::SharedPtr<guiext::ControlPointSet>;

// Any change of the set's structure (add, duplicate, group, ungroup) as two whole snapshots.
class MementoCommand : public util::ICommand {
public:
    using String = text::FastString<char>;

    MementoCommand(const ControlPointSetPtr& set, const guiext::Memento::Ptr& before,
                   const guiext::Memento::Ptr& after,
                   const guiext::ControlPointSetOf& selectionBefore,
                   const guiext::ControlPointSetOf& selectionAfter, const String& description);

    void execute() override;
    void undo() override;
    void redo() override;
    String description() const override { return _description; }

private:
    guiext::Memento::Ptr _before;
    guiext::Memento::Ptr _after;
    guiext::ControlPointSetOf _selectionBefore;
    guiext::ControlPointSetOf _selectionAfter;
    ControlPointSetPtr _set;
    String _description;
};

// The deletion of some points; undo brings them back with their groups, ids and values and
// selects them.
class DeleteControlPointCommand : public util::ICommand {
public:
    using String = text::FastString<char>;

    DeleteControlPointCommand(const ControlPointSetPtr& set,
                              const guiext::ControlPointSetOf& points, const String& category);

    void execute() override;
    void undo() override;
    void redo() override;
    String description() const override;

private:
    String _category;
    guiext::Memento::Ptr _memento;
    ControlPointSetPtr _set;
    guiext::ControlPointSetOf _points;
    String _names;
};

// A move of points in a given order. Consecutive moves of the same points in the same order
// fold into one entry; a move that leaves every point where it is records nothing.
class SetCPCenterCommand : public util::ICommand {
public:
    using String = text::FastString<char>;
    using Position = math::GenVec<double, 2>;

    SetCPCenterCommand(const ControlPointSetPtr& set,
                       const std::vector<guiext::ControlPoint::Ptr>& points,
                       const std::vector<Position>& targets, const String& category);

    void execute() override;
    void undo() override;
    void redo() override;
    bool canMerge(const ICommand& next) const override;
    void merge(const ICommand& next) override;
    bool isEmpty() const override;
    String description() const override;

private:
    // Whether this command's targets are where `next` found the points.
    bool continuesInto(const SetCPCenterCommand& next) const;

    String _plainDescription;
    String _categoryDescription;
    ControlPointSetPtr _set;
    std::vector<guiext::ControlPoint::Ptr> _selection;
    std::map<guiext::ControlPoint::Ptr, Position> _oldPosition;
    std::vector<Position> _pos;
    String _upperNames;
    String _names;
};

// One per-point parameter set on some points. Consecutive changes of the same parameter on the
// same points fold into one entry; a value the points already hold records nothing.
class SetCPValueCommand : public util::ICommand {
public:
    using String = text::FastString<char>;

    SetCPValueCommand(const ControlPointSetPtr& set, const guiext::ControlPointSetOf& points,
                      const String& name, float value, const String& category);

    void execute() override;
    void undo() override;
    void redo() override;
    bool canMerge(const ICommand& next) const override;
    void merge(const ICommand& next) override;
    bool isEmpty() const override;
    String description() const override;

private:
    String valueText(float value) const;
    bool continuesInto(const SetCPValueCommand& next) const;

    String _plainDescription;
    String _categoryDescription;
    String _category;
    ControlPointSetPtr _set;
    guiext::ControlPointSetOf _selection;
    std::map<guiext::ControlPoint::Ptr, float> _oldValue;
    float _value;
    String _name;
    String _upperNames;
    String _names;
    guiext::ControlPointParameterDescription _description;
};

}  // namespace lumo::plugin_common
