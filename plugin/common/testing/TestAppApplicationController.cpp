/*
 * Builds a controller that is already recording when its constructor ends: one adapter covers the
 * filter list, the other the filter modules.
 */
#include "plugin/common/testing/TestAppApplicationController.h"

#include "plugin/common/undo/FilterListUndoAdapter.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"

namespace lumo::testapp {

TestAppApplicationController::Ptr TestAppApplicationController::create(
    plugin_common::BaseApplication& application) {
    return install(Ptr(new TestAppApplicationController(application)));
}

// The connection vector is passed to the adapter's create here, so it must stay declared before
// that adapter.
TestAppApplicationController::TestAppApplicationController(
    plugin_common::BaseApplication& application)
    : BaseApplicationController(application, util::SharedPtr<plugin_common::BaseFactory>()),
      _filterListUndo(plugin_common::FilterListUndoAdapter::create(_filterListUndoConnections,
                                                                   filterModuleList)),
      _filterModuleUndo(new plugin_common::FilterModuleUndoAdapter(*this)) {}

TestAppApplicationController::~TestAppApplicationController() {
    // Members are destroyed in reverse order of declaration, which would end the adapter before
    // its connections.
    _filterListUndoConnections.clear();
}

}  // namespace lumo::testapp
