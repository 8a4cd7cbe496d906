/*
 * Gives the serializer's tests a model whose setters log each call, two factories that wrap a
 * model or none in a test module, and a controller that hands both out by name. Creating "Points"
 * through the controller's manager builds a fresh model, so no log is shared between modules. Code
 * that asks for the application's controller finds this one between its construction and its
 * destruction, so a test keeps one alive while it serializes.
 */
#pragma once

#include <string>
#include <vector>

#include "filtermodule/FilterModuleManager.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "guiext/tests/HandleTestFilter.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/filtering/filterModule/FilterModuleController.h"

// Modules and a controller for the serializer's tests and its fuzz target.
namespace lumo::plugin_common::serializertest {

using lumo::filtermodule::FilterModel;
using lumo::filtermodule::IFilterModule;
using lumo::filtermodule::ParameterDescription;
using lumo::filtermodule::String;
using lumo::filtermodule::modeltest::TestModule;
using lumo::util::SharedPtr;

// A model over a filter with handles (so with control points) and one parameter of every
// kind; `applied` lists the parameters in the order their values arrived.
class PointsModel : public FilterModel {
public:
    PointsModel() : FilterModel(lumo::guiext::handletest::makeFilter(4), true) {
        addFloatParameter(String("amount"), note<float>("amount"), 1.5f, ParameterDescription());
        addIntParameter(String("count"), note<int>("count"), 3, ParameterDescription());
        addVec2Parameter(String("offset"), note<Vec2>("offset"), Vec2(0.25f, -1.0f),
                         ParameterDescription());
        // The bool and string parameters get no note() callback, so their values leave no entry in
        // `applied`.
        addParameter(
            new lumo::filtermodule::BoolParameter(String("enabled"), ParameterDescription(), true));
        addParameter(new lumo::filtermodule::StringParameter(String("label"),
                                                             ParameterDescription(), String("x")));
        ParameterDescription unsaved;
        // "hidden" still has a callback, so a value that did reach it would show up in `applied`.
        unsaved.serializable = false;
        addFloatParameter(String("hidden"), note<float>("hidden"), 7.0f, unsaved);
        // Drops whatever the add calls above may have logged, so that the list starts empty for
        // the test.
        applied.clear();
    }

    std::vector<std::string> applied;

private:
    template <class T>
    lumo::util::Function1<void, T> note(const char* name) {
        // The callback keeps the bare `name` pointer and `this`: pass string literals only, and
        // don't let a callback outlive its model. The value itself is ignored.
        return lumo::util::Function1<void, T>([this, name](T) { applied.push_back(name); });
    }
};

inline IFilterModule::Ptr pointsModule() {
    return IFilterModule::Ptr(new TestModule("Points", SharedPtr<FilterModel>(new PointsModel)));
}

inline IFilterModule::Ptr modelessModule() {
    return IFilterModule::Ptr(new TestModule("Empty", SharedPtr<FilterModel>()));
}

// Registers itself as the application's controller while it lives, with the modules "Points"
// and "Empty" (which has no model).
class TestController : public IFilterModuleController {
public:
    TestController() : _serializer(BaseFilterModuleSerializer::create()) {
        _manager.registerCreateFunction(
            lumo::filtermodule::FilterModuleManager::CreateFunction([] { return pointsModule(); }),
            String("Points"));
        _manager.registerCreateFunction(lumo::filtermodule::FilterModuleManager::CreateFunction(
                                            [] { return modelessModule(); }),
                                        String("Empty"));
        // Comes last, so that nobody can find the controller before both names are registered.
        setFilterModuleController(this);
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the manager and serializer still exist. It clears unconditionally, so two controllers
    // must not overlap.
    ~TestController() override { setFilterModuleController(nullptr); }

    lumo::filtermodule::FilterModuleManager& filterModuleManager() override { return _manager; }
    BaseFilterModuleSerializer::Ptr filterModuleSerializer() override { return _serializer; }

private:
    lumo::filtermodule::FilterModuleManager _manager;
    BaseFilterModuleSerializer::Ptr _serializer;
};

}  // namespace lumo::plugin_common::serializertest
