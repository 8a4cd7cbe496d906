#pragma once

#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"

namespace lumo::sorrel {

// The film product's controller of its filter stack, the camera: while a module inks, the
// modules after it in the stack pass their input through, and every change of the active
// filter or the stack switches inking off at every control point. A stack of one filter is
// named after it. `vary` shuffles a list of modules or asks for a new random filter list.
// Every element of the stack is a film module inside its on/off wrapper. GUI thread only.
class FilterModuleListController : public plugin_common::FilterModuleListControllerBase {
public:
    // Vary kinds: a little, more, more with the choice parameters, a new filter list.
    enum VaryKind { VarySlightly = 0, VaryStrongly = 1, VaryChoices = 2, VaryFilterList = 3 };

    static util::SharedPtr<FilterModuleListController> create();

    void clearInking();
    // Suspends the modules after `module` while it inks, in stack order; releases every other
    // module when it stops.
    void onInkingChanged(const filtermodule::IFilterModule* module, bool on);
    void appendFilterModuleByName(const String& id) override;
    // An empty module changes nothing.
    void replaceFilterModule(const Module& module, int index, bool synchronize) override;
    void onActiveFilterChanged() override;

    // Kinds 0 to 2 shuffle every switched-on film module of `modules`; kind 3 emits
    // `varyFilterSelection` for the filter list browser to draw a new list.
    void vary(int kind, const ModuleList& modules);

    util::Signal0 varyFilterSelection;
};

}  // namespace lumo::sorrel
