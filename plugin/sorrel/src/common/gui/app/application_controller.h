#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/Value.h"
#include "filtering/Filter.h"
#include "plugin/common/base/app/BaseApplicationController.h"

namespace lumo::plugin_common {
class FilterListUndoAdapter;
class FilterModuleUndoAdapter;
}  // namespace lumo::plugin_common

namespace lumo::sorrel {

// The film product's controller of one run: the product's factory, help texts and tour, the
// clipping marks of the preview, the tile histograms every loaded image gets, the default
// camera "Classic Camera 1" for the first image, the filter list of the last OK and its
// restore as one undo step, undo of list changes, and the parameters the usage report counts.
// GUI thread only.
class OrlenApplicationController : public plugin_common::BaseApplicationController {
public:
    // The preset the first image starts with.
    static const char* const kDefaultCamera;

    explicit OrlenApplicationController(plugin_common::BaseApplication& application);
    ~OrlenApplicationController() override;

    // K in the window: the preset browser shows the Camera Kit.
    util::Signal0 cameraKitRequested;
    // The strongest variation: the Camera Kit draws a random filter list.
    util::Signal0 randomFilterListRequested;
    // Follows the pressed state of the side panel's Vary button.
    util::Value<bool> varyRequested{false};
    // The section list's drop marker (shown, index).
    util::Signal2<bool, int> dropMarkerRequested;

    const filtering::SharedFilter& clippingMarkerFilter() const { return _clippingMarkerFilter; }

    // Stores the filter list, switches inking off everywhere, then saves as the base does.
    void onOk() override;
    // After a new list the first filter is the expanded one; -1 for an empty list.
    int expandedFilterSectionFor(const ModuleList& modules) override;
    // The filter list of the last OK, as one undo step; nothing when none is stored.
    void applyStickyFilterState() override;
    void applyDefaultFilters() override;
    std::vector<String> reportedParameterNames() override;
    void onImageAvailableChanged(bool available) override;
    // The loaded image with its tile histograms; a pre-processing that fails fails the load.
    util::SharedPtr<plugin_common::BaseImageHandler> loadImageFile(
        const ImageFile::Ptr& imageFile) override;
    // Loads the image with list undo paused: installing the image's own list, or the default
    // camera, is no step of its history.
    void loadImageAt(uint64_t index) override;
    // The modules of the filter list stored by the last OK; empty when none can be read.
    virtual ModuleList stickyFilterModules();

    // The film product's commands: the framework's, ADDFILTER and DELFILTER; other keywords
    // only log.
    util::SharedPtr<plugin_common::scripting::Command> createCommand(const String& line) override;

    void startFilterListUndo();
    void stopFilterListUndo();

protected:
    // Gives the newly loaded image its tile histograms and the clipping marks; what it throws
    // fails the load.
    virtual void loadImagePostProcessing(plugin_common::BaseImageHandler& handler);

private:
    util::SharedPtr<plugin_common::FilterListUndoAdapter> _filterListUndoAdapter;
    std::unique_ptr<plugin_common::FilterModuleUndoAdapter> _filterModuleUndoAdapter;
    std::vector<plugin_common::ScopedConnection> _filterListUndoConnections;
    filtering::SharedFilter _clippingMarkerFilter;
    std::vector<plugin_common::ScopedConnection> _clippingConnections;
};

}  // namespace lumo::sorrel
