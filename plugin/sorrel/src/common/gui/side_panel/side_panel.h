#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/IFilterModule.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MultiSnapPanel.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/OverlayManager.h"
#include "plugin/common/gui/base/BaseSidePanel.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {
class DummyOverlay;
class PinToolButton;
class PluginTwirlerButton;
}  // namespace lumo::plugin_common

namespace lumo::sorrel {

// The film product's adjustment panel: below the loupe-and-histogram section, one collapsible
// section per filter of the camera with an on/off box and a reset button in its header, the
// Vary and Save bar, or, while the camera has no filter, "Please select an effect in the Camera
// Kit". A change of the filter list rebuilds the sections from the main loop's queue, so a
// section's own handler (a drag, a reset) never loses its widget under it. GUI thread only.
class OrlenSidePanel : public plugin_common::BaseSidePanel {
public:
    OrlenSidePanel();
    ~OrlenSidePanel() override;

    void rebuildFilterSections() override;
    void clearFilterSections() override;
    void onResize() override;
    // Shows the empty-state section.
    void onCameraKitSelected();

    bool isEmptyState() const { return _emptyState; }
    gui::MultiSnapPanel& sectionList() { return *_sectionList; }
    gui::Button& varyButton() { return _varyButton; }
    gui::Button& saveButton() { return _saveButton; }
    gui::FrameLayout& topBar() { return _topBar; }
    gui::Label& emptyLabel() { return _emptyLabel; }
    plugin_common::PinToolButton& pinToolButton() { return *_pinToolButton; }
    const std::vector<std::unique_ptr<plugin_common::PluginTwirlerButton>>& sectionHeaders() const {
        return _sectionHeaders;
    }

private:
    void connectToController();
    void buildSections();
    void removeSections();
    void onExpandedFilterIndexChanged(int index);
    void onSectionToggled(bool collapsed, size_t index);
    void onSectionReset(size_t index);
    void onFilterStateToggled(const filtermodule::IFilterModule::Ptr& module, bool on);
    void onVaryRequested(bool requested);
    void onSaveClicked(int clickCount);
    void onSectionMoved(size_t from, size_t to);
    void showPlaceholderOverlay();
    void hidePlaceholderOverlay();

    bool _emptyState = false;
    gui::FrameLayout _topBar;
    gui::FrameLayout _emptyLayout;
    gui::Button _varyButton;
    gui::Button _saveButton;
    gui::Label _emptyLabel;
    std::unique_ptr<plugin_common::PinToolButton> _pinToolButton;
    util::SharedPtr<gui::SnapPanel> _emptySection;
    std::vector<std::unique_ptr<plugin_common::PluginTwirlerButton>> _sectionHeaders;
    std::vector<std::unique_ptr<gui::Widget>> _sectionBodies;
    std::vector<util::SharedPtr<plugin_common::SeparatorLine>> _separators;
    std::unique_ptr<gui::MultiSnapPanel> _sectionList;
    // The modules the sections show, kept alive until the sections are rebuilt.
    plugin_common::ApplicationController::ModuleList _shownModules;
    std::vector<plugin_common::ScopedConnection> _sectionConnections;
    std::vector<plugin_common::ScopedConnection> _imageConnections;
    std::vector<plugin_common::ScopedConnection> _controllerConnections;
    plugin_common::WidgetIdContainer _registeredIds;
    plugin_common::WidgetIdContainer _sectionIds;
    plugin_common::OverlayManager::Id _placeholderHandle = 0;
    std::unique_ptr<plugin_common::DummyOverlay> _placeholderOverlay;
    // Dropped at destruction, so a rebuild still queued finds the panel gone.
    util::SharedPtr<int> _alive{new int(0)};
    bool _rebuildQueued = false;
};

// The window form's side panel of the film product.
util::SharedPtr<gui::Widget> createOrlenSidePanel();

}  // namespace lumo::sorrel
