#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/Value.h"
#include "plugin/common/base/CommandReceiver.h"
#include "plugin/common/base/StatefulUiElement.h"

namespace lumo::filtermodule {
class FilterModuleManager;
class IFilterModule;
}  // namespace lumo::filtermodule
namespace lumo::gui {
class Window;
}
namespace lumo::icc {
class ColorProfile;
}
namespace lumo::util {
class CommandManager;
}

namespace lumo::plugin_common {

class BaseFactory;
class BaseFilterModuleSerializer;
class BaseImageHandler;
class FilterModuleListControllerBase;
class HelpTourManager;
class IHistoryComparisonList;
class NotificationWidget;
class OnImageControlFactory;
class OverlayManager;
class PresetDataController;
class PreviewMode;
class UserInfoContainer;
class UserInfoProvider;
class WidgetRegistryInterface;

// The window-wide state of one run of a product's editing window, and the interface of the
// controller that drives it. Widgets, panels, overlays and scripts exchange state only through
// these observable values and signals. One controller is registered per process; everyone
// reaches it through `getInstance`. Main thread only.
class ApplicationController : public scripting::CommandReceiver, public StatefulUiElement {
public:
    using String = text::FastString<char>;
    using Vec = math::GenVec<double, 2>;
    using ModuleList = std::vector<util::SharedPtr<filtermodule::IFilterModule>>;

    enum BackgroundColor : int32_t { White = 0, Gray = 1, Black = 2 };
    enum PinToolState : int32_t { Pinned = 0, FollowMouse = 1, PlacingPin = 2 };
    enum MouseOverState : int32_t {
        OutsideEditPane = 0,
        OverEditPane = 1,
        OverSecondImageView = 2,
        OverFirstImageView = 3
    };

    ApplicationController();
    ~ApplicationController() override;
    ApplicationController(const ApplicationController&) = delete;
    ApplicationController& operator=(const ApplicationController&) = delete;

    // The registered controller; empty before registration and once it has been destroyed.
    static util::SharedPtr<ApplicationController> getInstance();
    // Registers a controller. An empty one is reported and changes nothing. While another
    // controller lives, the registration is refused (reported, and thrown as an exception), so
    // that widgets made for one run never talk to another.
    static void setInstance(const util::SharedPtr<ApplicationController>& newInstance);

    // A stored background number outside the three colours reads as gray.
    static BackgroundColor backgroundColorFromNumber(int number);

    virtual void cancel() = 0;
    virtual void finish() = 0;
    virtual void onOk() = 0;
    virtual void openImages() = 0;
    virtual void saveImageAs() = 0;
    virtual void saveFilterStateAsPreset() = 0;
    virtual void showHelp() = 0;
    virtual void applySelectively() = 0;
    virtual void reserved() = 0;
    virtual void showSettingsDialog() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void toggleSidePanels() = 0;
    virtual void cycleBackgroundColor() = 0;
    virtual void showError(const String& text) = 0;
    virtual gui::Window* mainWindow() = 0;
    virtual bool isAboutRun() = 0;
    virtual void beginImageFilterSetup() = 0;
    virtual void endImageFilterSetup() = 0;
    virtual BaseFactory* factory() = 0;
    // Owned: the product factory's maker of on-image controls, or null without one. The
    // controls reach it here, below the layer that defines the product factory.
    virtual OnImageControlFactory* createOnImageControlFactory() = 0;
    virtual int expandedFilterSectionFor(const ModuleList& modules) = 0;
    virtual bool registerStatefulUiElement(StatefulUiElement* element) = 0;
    virtual bool unregisterStatefulUiElement(StatefulUiElement* element) = 0;
    virtual util::SharedPtr<UiStateFlags> collectUiStateFlags() = 0;
    virtual void applyUiStateFlags(const UiStateFlags& flags) = 0;
    // Records that the image file of `imageIndex` now lives at `path` (renamed in the window).
    virtual void setImageFileName(uint64_t imageIndex, const String& path) = 0;

    util::Value<BackgroundColor> backgroundColor{White};
    util::Value<bool> addControlPointActive{false};
    util::Value<bool> addControlPointActive2{false};
    util::Value<bool> imageAvailable{false};
    util::Value<bool> rightPanelCollapsed{false};
    util::Value<bool> leftPanelCollapsed{false};
    util::Value<bool> compareButtonPressed{false};
    // The original instead of the filtered image in the single view; true while Compare is held.
    util::Value<bool> showOriginal{false};
    util::Value<bool> controlPointActive{false};
    util::Value<bool> showClippedShadows{false};
    util::Value<bool> showClippedHighlights{false};
    util::Value<bool> helpPanelShown{false};
    util::Value<PinToolState> pinToolState{Pinned};
    util::Value<MouseOverState> mouseOverState{OutsideEditPane};
    util::Value<uint64_t> currentImageIndex{0};
    util::Value<uint64_t> imageCount{0};
    util::Value<util::SharedPtr<PreviewMode>> previewMode;
    util::Value<double> zoomFactor{0.0};
    util::Value<Vec> zoomCenter{Vec(0.0, 0.0)};
    util::Value<int> expandedFilterSection{0};
    util::Value<Vec> mouseImagePosition{Vec(0.0, 0.0)};
    // The last mouse button (gui::MouseButton) released over the edit pane.
    util::Value<int32_t> releasedMouseButton{0};
    util::SharedPtr<filtermodule::FilterModuleManager> filterModuleManager;
    util::SharedPtr<BaseFilterModuleSerializer> filterModuleSerializer;
    util::Value<ModuleList> filterModuleList;
    util::Value<ModuleList> comparisonFilterModules;
    util::Value<util::SharedPtr<BaseImageHandler>> imageHandler;
    util::Value<util::SharedPtr<util::CommandManager>> commandManager;
    util::Value<util::SharedPtr<IHistoryComparisonList>> historyComparisonList;
    util::SharedPtr<PresetDataController> presetDataController;
    util::SharedPtr<OverlayManager> overlayManager;
    util::SharedPtr<HelpTourManager> helpTourManager;
    util::SharedPtr<WidgetRegistryInterface> widgetRegistry;
    util::SharedPtr<UserInfoProvider> userInfoProvider;
    util::SharedPtr<FilterModuleListControllerBase> filterModuleListController;
    util::Value<String> historyStateName;
    util::Value<String> startStateLabel;
    uint64_t historySliderStartRow = 0;
    util::Signal1<util::SharedPtr<NotificationWidget>> notificationPosted;
    // The caption and the body of the help content of the widget under the pointer; the
    // containers stay the user info provider's.
    util::Signal2<UserInfoContainer*, UserInfoContainer*> userInfoChanged;
    util::Signal0 userInfoCleared;
    // Whether the instant-help panel is open.
    util::Value<bool> instantHelpOpen{false};
    util::Signal0 createPresetRequested;
    util::Value<util::SharedPtr<const icc::ColorProfile>> displayColorProfile;
    bool replacingFilterList = true;

private:
    static util::SharedPtr<ApplicationController> _store(
        const util::SharedPtr<ApplicationController>& newInstance);
};

}  // namespace lumo::plugin_common
