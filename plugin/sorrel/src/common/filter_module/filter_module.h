#pragma once

#include <initializer_list>
#include <set>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/Value.h"
#include "gui/widgets/Button.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/app/FilterItemName.h"
#include "plugin/common/filtering/filterModule/plugin_filter_module.h"
#include "plugin/common/gui/overlay/oic_util.h"

namespace lumo::gui {
class FrameLayout;
}

namespace lumo::sorrel {

// The structural requests of a module's control-point lists, carried out by its overlay.
struct ControlPointCommandSignals {
    util::Signal0 deleteRequested;
    util::Signal0 duplicateRequested;
    util::Signal0 groupRequested;
    util::Signal0 ungroupRequested;
};

// The twirler of a control-point section: it follows a signal of its module for as long as
// the button lives, even when the module lives longer.
class ConnectionHoldingToggleButton : public gui::ToggleButton {
public:
    ConnectionHoldingToggleButton();
    ~ConnectionHoldingToggleButton() override;

    void followCheckedSignal(util::Signal1<bool>& signal);

private:
    std::vector<plugin_common::ScopedConnection> _connections;
};

// The base of every film-product filter module: the module's id and display name from the
// product's catalogue, the inking signal the filter list follows, the "Control Points" section
// and control-point overlay, reset as one undo step, random variation of named parameters,
// inking switched off at every point, and the "Open texture" button. Derived modules set
// their model in `initialize`. GUI thread only.
class OrlenFilterModule : public plugin_common::PluginFilterModule {
public:
    using Names = std::set<String>;

    // A module's panel and the on-image controls that belong to it; the caller owns the panel,
    // the module the controls.
    struct UserInterface {
        gui::Widget* panel = nullptr;
        std::vector<plugin_common::OICInterface*> controls;
    };

    OrlenFilterModule();
    ~OrlenFilterModule() override;

    // By default the plug-in base's parameter list and no controls.
    virtual UserInterface createUserInterface();
    filtermodule::ParameterPanel createParameterPanel() override;
    virtual void randomize(bool includeDiscrete, float amount);
    // Every parameter back to its default and every control point removed: one undo step.
    virtual void reset();
    virtual plugin_common::FilterItemName::Ptr filterItemName();
    virtual void initialize(const String& id);

    void setNameFromId(const String& id);
    void removeAllControlPoints();
    // Each named float parameter gets a value near its own, in a window of 2 x amount of its
    // range, shifted inside the range at either end.
    void randomizeFloatParameters(const Names& names, float amount);
    // Each named integer parameter gets a value from its whole range.
    void randomizeIntParameters(const Names& names);
    void switchOffInking();

    void addControlPointSection(gui::FrameLayout* panel);
    plugin_common::OICInterface* createControlPointOverlay(const String& displayName);
    // The button that picks a texture file into the text parameter `parameterName` of
    // `module`'s model.
    void addTextureFileButton(gui::FrameLayout* panel, OrlenFilterModule* module,
                              const String& parameterName);
    void openTextureFile(OrlenFilterModule* module, const String& parameterName);
    // Asks for a texture picture and copies it into the user's texture folder: the stored
    // file's path, or empty when the user cancelled or the file was refused (the user is told).
    String pickTextureFile();
    // Sets the text parameter of `module`'s model as one undo step named by `action`.
    static void setTextWithUndo(OrlenFilterModule* module, const String& parameterName,
                                const String& value, const String& action);

    // The module's display name in capitals, a tab and `action`: how its undo steps read.
    String commandName(const String& action) const;
    bool isInitialized() const { return is_initialized_; }

    util::Signal1<bool> _inkingChangedSignal;
    util::SharedPtr<ControlPointCommandSignals> _controlPointCommands;
    util::Signal1<bool> _showControlPointSectionSignal;
    util::Value<bool> _addingControlPoint{false};

protected:
    // Checks that `initialize` ran; reports it otherwise, and the caller carries on.
    void checkInitialized() const;
    // The control the product's factory makes for `factoryId`, when it is a `T`. A factory
    // that answers with anything else is reported once and not asked again by this module, so
    // its panel stays without the control.
    template <class T>
    std::unique_ptr<T> createModuleControl(const char* factoryId) {
        const String id(factoryId, text::MrmStatic);
        if (_refusedControls.count(id) != 0) {
            return nullptr;
        }
        std::unique_ptr<T> control = plugin_common::createOnImageControl<T>(id);
        if (!control) {
            _refusedControls.insert(id);
        }
        return control;
    }
    // The registered control `id` with the panel of `panel`.
    UserInterface withControl(gui::Widget* panel, const char* id);
    // A module panel of the named sliders, in order, each showing the control `id` while its
    // thumb is hovered or dragged.
    UserInterface sliderPanelWithControl(const char* id,
                                         std::initializer_list<const char*> sliders);

    std::vector<plugin_common::ScopedConnection> _connections;

private:
    Names _refusedControls;
    bool is_initialized_ = false;
};

}  // namespace lumo::sorrel
