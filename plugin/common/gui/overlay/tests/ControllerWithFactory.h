#pragma once

#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterCommand.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"

namespace overlay_test_kit {

// Counts the control factories it makes and the ones deleted again.
struct FactoryCount {
    int made = 0;
    int deleted = 0;
};

class CountedControlFactory : public lumo::plugin_common::OnImageControlFactoryImplementation {
public:
    explicit CountedControlFactory(FactoryCount* count) : _count(count) { ++_count->made; }
    ~CountedControlFactory() override { ++_count->deleted; }

private:
    FactoryCount* _count;
};

// The window's controller as far as the on-image controls need it: the control factory and a
// command manager.
class ControllerWithFactory : public plugin_base_testing::TestController {
public:
    ControllerWithFactory() { commandManager.set(history); }
    lumo::plugin_common::OnImageControlFactory* createOnImageControlFactory() override {
        return new CountedControlFactory(&count);
    }

    FactoryCount count;
    lumo::util::SharedPtr<lumo::util::CommandManager> history{new lumo::util::CommandManager};
};

// Records every change of a parameter as an undo command, as a module's undo adapter does.
class UndoRecorder {
public:
    UndoRecorder(lumo::filtermodule::ParameterBase* p,
                 const lumo::util::SharedPtr<lumo::util::CommandManager>& history)
        : _p(p), _history(history) {
        _p->aboutToChange.connect([this] { _before = _p->value()->toString(); });
        _p->valueChanged.connect([this] {
            _history->execute_it(new lumo::util::ParameterCommand(_p, _before, _p->name()));
        });
    }

private:
    lumo::filtermodule::ParameterBase* _p;
    lumo::util::SharedPtr<lumo::util::CommandManager> _history;
    lumo::text::FastString<char> _before;
};

}  // namespace overlay_test_kit
