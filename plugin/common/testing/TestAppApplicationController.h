#pragma once

#include <memory>
#include <vector>

#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/app/BaseApplicationController.h"

namespace lumo::plugin_common {
class FilterListUndoAdapter;
class FilterModuleUndoAdapter;
}  // namespace lumo::plugin_common

namespace lumo::testapp {

// The test product's controller: the framework's, recording every change of the filter list
// and of a filter's settings as a step of the image's undo history, as a product does, so that
// an applied preset is one history row and the history's rows undo to their state.
class TestAppApplicationController : public plugin_common::BaseApplicationController {
public:
    // A new controller, registered as the process's controller.
    static Ptr create(plugin_common::BaseApplication& application);

    explicit TestAppApplicationController(plugin_common::BaseApplication& application);
    ~TestAppApplicationController() override;

private:
    // Dropped before the adapter that made them.
    std::vector<plugin_common::ScopedConnection> _filterListUndoConnections;
    util::SharedPtr<plugin_common::FilterListUndoAdapter> _filterListUndo;
    std::unique_ptr<plugin_common::FilterModuleUndoAdapter> _filterModuleUndo;
};

}  // namespace lumo::testapp
