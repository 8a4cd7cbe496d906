/*
 * Builds the adjustment panel in two layers: a fixed frame made once in the constructor, and
 * filter sections that removeSections and buildSections replace as a pair. Header signals lead to
 * handlers that change a module or the controller's expandedFilterSection, and the value signals
 * coming back bring headers, top bar and overlay into line. One index ties the parts together: the
 * same number addresses a panel in _sectionList, its header in _sectionHeaders and its module in
 * _shownModules, so the three must be filled and emptied together. An index of -1 means that no
 * section is open, and then a placeholder overlay list is held under _placeholderHandle.
 */
#include "plugin/sorrel/src/common/gui/side_panel/side_panel.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/ParameterTraits.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/on_off_wrapper.h"
#include "plugin/sorrel/src/common/gui/app/application_controller.h"

namespace lumo::sorrel {

namespace {

using String = gui::Widget::String;
using Controller = plugin_common::ApplicationController;

String literal(const char* text) {
    return String(text, text::MrmStatic);
}

// The text passed in is itself what gets looked up, so rewording a caption in this file also
// changes the lookup.
String translated(const char* text) {
    return i18n::translate(literal(text));
}

const gui::CanvasColor kLightRule(0.28f, 0.28f, 0.28f, 1.0f);
const gui::CanvasColor kDarkRule(0.11f, 0.11f, 0.11f, 1.0f);

// Keyboard modifier bits of the viewport.
constexpr unsigned kOption = 0x10;
constexpr unsigned kShift = 0x20;
constexpr unsigned kCommand = 0x40;

// Fetched anew by the handlers instead of being kept in a member; the result can be null, for
// example while a queued call runs late.
util::SharedPtr<Controller> controller() {
    return Controller::getInstance();
}

using FloatValue = util::Value<float, filtermodule::ParameterTraits<float>>;

// The float value "DisableFilter" of the module's model, or null.
FloatValue* disableFilter(const filtermodule::IFilterModule::Ptr& module) {
    // Two steps can come up empty: a null module has no model, and a model may have no such value.
    // The value is inverted against the on/off box: 0 means the filter works, anything else means
    // it is off.
    const util::SharedPtr<filtermodule::FilterModel> model =
        module ? module->model() : util::SharedPtr<filtermodule::FilterModel>();
    return model ? model->getValue<float>(literal(OnOffWrapperModel::kDisableFilter)) : nullptr;
}

}  // namespace

// Makes the parts that outlive a change of camera and wires them up; no filter section is built
// here, they arrive with the first rebuildFilterSections. The widgets are members placed into
// layouts by raw pointer, so the destructor has to take care of the order in which they leave.
OrlenSidePanel::OrlenSidePanel()
    : _varyButton(translated("Vary"), literal("ShuffleIconButton"), false),
      _saveButton(translated("Save"), literal("SaveRecipeIconButton"), false),
      _emptyLabel(literal("BsSliderLabelFont"), gui::Label::TextColor(0, 0, 0, 1), 15, false,
                  false),
      _pinToolButton(new plugin_common::PinToolButton(String(), literal("ToggleButton"),
                                                      literal("Button"), false)),
      _sectionList(new gui::MultiSnapPanel(
          1, true, literal("StyleBrowserBackgroundLight"), literal("EditSnapPanelHeader"),
          literal("BrisaSnapPanelClient"), literal("DragLinePart"))),
      _placeholderOverlay(new plugin_common::DummyOverlay) {
    _sectionList->setAutoResize(true);

    // The empty state: its text above a rule.
    _separators.emplace_back(new plugin_common::SeparatorLine(kLightRule));
    _emptyLayout.resize(260, 75);
    _emptyLabel.setWrapMode(2);
    _emptyLabel.setStylePart(literal("EmptyFilterLabel"));
    _emptyLabel.setCaption(translated("Please select an effect in the Camera Kit"));
    _emptyLayout.setClientWidget(&_emptyLabel, 10, 10, 10, 10, 15);
    _emptyLayout.addWidget(_separators.back().get(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);

    for (gui::Button* button : {&_varyButton, &_saveButton}) {
        button->resize(102, 19);
        button->setAutoResize(false);
    }
    _varyButton.setToolTip(translated("Click to vary the current camera effect"));
    _saveButton.setToolTip(translated("Click to save current camera as a Custom Preset"));

    // Appends to the rule already stored for the empty state, which keeps index 0. The new ones
    // are therefore 1, 2 and 3 in the lines below, and another rule added earlier would shift
    // them.
    for (const gui::CanvasColor& color : {kLightRule, kLightRule, kDarkRule}) {
        _separators.emplace_back(new plugin_common::SeparatorLine(color));
    }
    _topBar.addWidget(_separators[1].get(), gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    _topBar.addWidget(_separators[2].get(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
    _topBar.addWidget(_separators[3].get(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
    _topBar.setAutoResize(true);
    _topBar.setStylePart(literal("TwirlerButtonBackground"));
    _topBar.addWidget(&_varyButton, gui::FrameLayout::Left, 15, 2, 2, 2, 0);
    _topBar.addWidget(&_saveButton, gui::FrameLayout::Right, 2, 15, 2, 2, 0);
    scrolledLayout().addWidget(&_topBar, gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
    // Vary and Save need a filter to act on, so the bar stays hidden until buildSections or
    // onExpandedFilterIndexChanged shows it.
    _topBar.hide();

    // The loupe section shares the panel with the list, so opening or closing it calls for a new
    // layout of the list.
    _controllerConnections.push_back(plugin_common::scoped(
        loupeSection().OnExpandedChanged.connect([this](bool) { _sectionList->relayout(); })));
    _controllerConnections.push_back(plugin_common::scoped(_sectionList->OnPanelMoved.connect(
        [this](size_t from, size_t to) { onSectionMoved(from, to); })));
    scrolledLayout().setClientWidget(_sectionList.get(), 0, 0, 0, 0, 0);
    connectToController();

    _pinToolButton->setToolTip(translated("Lock the position of the Loupe"));
    _pinToolButton->setIcon(literal("PinTool"), gui::Pusher::IconLeft, 0);
    _pinToolButton->setAutoResize(true);
    _controllerConnections.push_back(
        plugin_common::scoped(_pinToolButton->OnCheckedChanged.connect([this](bool pinned) {
            _pinToolButton->setToolTip(translated(pinned ? "Unlock the position of the Loupe"
                                                         : "Lock the position of the Loupe"));
        })));
    // The header comes from the base class and may be null; the pin button then exists without
    // being placed anywhere.
    if (plugin_common::PluginTwirlerButton* header = loupeTwirler()) {
        header->addWidget(_pinToolButton.get(), gui::FrameLayout::Right, 0, 10, 0, 0, 0);
    }

    _registeredIds.registerWidget(&_varyButton, literal("OrlenVaryButton"));
    _registeredIds.registerWidget(&_saveButton, literal("SorrelSavePresetButton"));
    _registeredIds.registerWidget(_sectionList.get(), literal("OrlenFilterUi"));
}

OrlenSidePanel::~OrlenSidePanel() {
    // Comes first: from here on a queued rebuild fails to lock its weak pointer and returns before
    // it touches a member.
    _alive = {};
    _registeredIds.unregisterAll();
    // The overlay manager was given a raw pointer to _placeholderOverlay, so the list must be
    // withdrawn before that member is destroyed.
    hidePlaceholderOverlay();
    _controllerConnections.clear();
    _imageConnections.clear();
    removeSections();
    // The panel owns the pin button but the header belongs to the base class, whose destruction
    // follows that of the members here. Taking the button out now keeps the header from holding a
    // child that no longer exists.
    if (plugin_common::PluginTwirlerButton* header = loupeTwirler()) {
        header->removeChild(_pinToolButton.get());
    }
}

// Needs the film product's own controller, as expandedFilterSection, varyRequested and
// dropMarkerRequested are used through that type. With another controller, or none, it reports the
// failure and connects nothing, which leaves the Vary and Save buttons without effect.
void OrlenSidePanel::connectToController() {
    const util::SharedPtr<Controller> app = controller();
    auto* film = dynamic_cast<OrlenApplicationController*>(app.get());
    if (!film) {
        LUMO_FAIL("capctrl");
        return;
    }
    _controllerConnections.push_back(
        plugin_common::scoped(film->expandedFilterSection.valueChanged().connect(
            [this](int index) { onExpandedFilterIndexChanged(index); })));
    _controllerConnections.push_back(plugin_common::scoped(
        film->varyRequested.valueChanged().connect([this](bool on) { onVaryRequested(on); })));
    _controllerConnections.push_back(
        plugin_common::scoped(film->dropMarkerRequested.connect([this](bool show, int index) {
            // The signal carries a signed index; a negative one cast straight to size_t would
            // become a huge number, so it is raised to 0 first.
            _sectionList->showDropIndicator(show, static_cast<size_t>(std::max(index, 0)));
        })));
    // The button only switches varyRequested on at the press and off at the release. The work
    // happens in onVaryRequested, which listens to the value, so whoever else sets it gets the
    // same result.
    _controllerConnections.push_back(plugin_common::scoped(
        _varyButton.OnPress.connect([film](int) { film->varyRequested.set(true); })));
    _controllerConnections.push_back(plugin_common::scoped(
        _varyButton.OnRelease.connect([film] { film->varyRequested.set(false); })));
    _controllerConnections.push_back(plugin_common::scoped(
        _saveButton.OnClick.connect([this](int clicks) { onSaveClicked(clicks); })));
}

void OrlenSidePanel::onResize() {
    BaseSidePanel::onResize();
    // Runs after the base class has dealt with the new size, so that the list is laid out within
    // it.
    _sectionList->relayout();
}

void OrlenSidePanel::rebuildFilterSections() {
    // The list may change inside a section's own handler: the sections go from the main loop,
    // and the modules they show live until then.
    if (_rebuildQueued) {
        return;
    }
    _rebuildQueued = true;
    // The queued function can outlive the panel, so it carries a weak pointer next to this and
    // tests it before using any member.
    const util::WeakSharedPtr<int> alive(_alive);
    gui::callInGuiThread(util::Function0<void>([this, alive] {
        if (!alive.lock()) {
            return;
        }
        // Cleared ahead of the early return and of the build itself, so a list change arriving
        // from now on queues a rebuild of its own instead of being swallowed. Several changes
        // before this point share one rebuild, which reads the list as it stands when it runs.
        _rebuildQueued = false;
        const util::SharedPtr<Controller> app = controller();
        // Without an image the present sections are left as they are; a later
        // rebuildFilterSections has to bring them up to date.
        if (!app || !app->imageAvailable.get()) {
            return;
        }
        removeSections();
        buildSections();
    }));
}

void OrlenSidePanel::clearFilterSections() {
    removeSections();
    hidePlaceholderOverlay();
}

// The order matters. Connections go first, because their handlers hold raw pointers to headers,
// wrappers and panels. The list then lets go of its panels before the headers and bodies it was
// handed are deleted, and the modules go after the widgets that show them. Calling it with nothing
// built does no harm, as the destructor and the first rebuild may do.
void OrlenSidePanel::removeSections() {
    _emptySection = {};
    _sectionConnections.clear();
    // Section ids sit in a container apart from _registeredIds, so a rebuild leaves the ids of the
    // Vary button, the Save button and the list registered.
    _sectionIds.unregisterAll();
    _sectionList->removeAllPanels();
    _sectionHeaders.clear();
    _sectionBodies.clear();
    _shownModules.clear();
    _emptyState = false;
}

// Expects an emptied list, as removeSections leaves it, because it only appends. An empty module
// list leads to the empty state; otherwise each module gets a body, a panel and a header under its
// own index.
void OrlenSidePanel::buildSections() {
    const util::SharedPtr<Controller> app = controller();
    _shownModules = app->filterModuleList.get();
    if (_shownModules.empty()) {
        onCameraKitSelected();
        onExpandedFilterIndexChanged(app->expandedFilterSection.get());
        _sectionList->relayout();
        return;
    }
    // Animation is off while the panels are added and collapsed, and comes back once they are all
    // in place, before the list is told which one to open.
    _sectionList->setAnimated(false);
    const bool developer = plugin_common::GlobalConfiguration::isDeveloperBuild();
    for (size_t i = 0; i < _shownModules.size(); ++i) {
        const filtermodule::IFilterModule::Ptr module = _shownModules[i];
        const String id = module->name().identifier;
        gui::FrameLayout* body = new gui::FrameLayout;
        body->setAutoResize(true);
        _sectionBodies.emplace_back(body);
        filtermodule::ParameterPanel panel = module->createParameterPanel();
        // The caller has to dispose of the extras; this panel shows none of them, so they are
        // deleted at once.
        for (gui::Widget* extra : panel.extras) {
            delete extra;
        }
        // A module may deliver its widget with the parameter panel or leave it null, in which case
        // the separate factory method is asked. If that gives null too, the section has an empty
        // body.
        gui::Widget* widgets = panel.widget ? panel.widget : module->createParameterWidget();
        if (widgets) {
            body->addOwnedWidget(widgets, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
        }
        const util::SharedPtr<gui::DraggableSnapPanel> section = _sectionList->addPanel(body);
        auto* wrapper = dynamic_cast<OnOffWrapperModule*>(module.get());
        if (!wrapper) {
            LUMO_FAIL("wrapperModule");
        } else {
            // Opening a section brings up its filter's controls on the image. The raw wrapper
            // pointer stays valid because _shownModules holds the module and removeSections drops
            // this connection first.
            _sectionConnections.push_back(plugin_common::scoped(
                section->OnExpanded.connect([wrapper] { wrapper->showWrappedOnImageControls(); })));
        }
        _sectionIds.registerWidget(section.get(), plugin_common::makeFilterSectionId(id));
        section->setCollapsed(true, false);

        plugin_common::PluginTwirlerButton::StyleNames styles;
        styles.row = literal("TwirlerButtonBackground");
        styles.resetButton = literal("TwirlerButtonReset");
        auto* header = new plugin_common::PluginTwirlerButton(
            text::upcase(module->name().displayName), true, true, true, styles, true,
            plugin_common::PluginTwirlerButton::SeparatorTop |
                plugin_common::PluginTwirlerButton::SeparatorBottom);
        _sectionHeaders.emplace_back(header);
        FloatValue* disabled = disableFilter(module);
        header->setEffectEnabled(!disabled || disabled->get() == 0.0f, true);
        // This is how the box follows changes made elsewhere, an undo for instance: the header
        // listens to the value and not just to its own click.
        if (disabled) {
            _sectionConnections.push_back(plugin_common::scoped(disabled->valueChanged().connect(
                [header](float value) { header->setEffectEnabled(value == 0.0f, false); })));
        }
        gui::DraggableSnapPanel* shown = section.get();
        // Header and section are tied in both directions: the section reports its state to the
        // header here, and the header's toggle reaches the section through onSectionToggled below.
        _sectionConnections.push_back(plugin_common::scoped(section->OnExpandedChanged.connect(
            [header](bool expanded) { header->setCollapsed(!expanded); })));
        _sectionConnections.push_back(plugin_common::scoped(header->collapsedChanged.connect(
            [this, i](bool collapsed) { onSectionToggled(collapsed, i); })));
        _sectionConnections.push_back(
            plugin_common::scoped(header->resetClicked.connect([this, i] { onSectionReset(i); })));
        _sectionConnections.push_back(plugin_common::scoped(header->effectToggledByUser.connect(
            [this, module](bool on) { onFilterStateToggled(module, on); })));
        // Header drags are connected only in this mode, so otherwise the order of the sections
        // cannot be changed by dragging. The mode is read once per build and a change takes effect
        // at the next rebuild.
        if (developer) {
            _sectionConnections.push_back(plugin_common::scoped(
                header->dragStarted.connect([this, shown](const gui::MouseEvent& e) {
                    if (!_emptyState) {
                        _sectionList->onPanelDragStart(shown, e);
                    }
                })));
            _sectionConnections.push_back(plugin_common::scoped(
                header->dragged.connect([this, shown](const gui::MouseEvent& e) {
                    if (!_emptyState) {
                        _sectionList->onPanelDrag(shown, e);
                    }
                })));
            _sectionConnections.push_back(plugin_common::scoped(
                header->dragFinished.connect([this, shown](const gui::MouseEvent& e) {
                    if (!_emptyState) {
                        _sectionList->onPanelDragFinish(shown, e);
                    }
                })));
        }
        section->setHeader(header);
        header->registerCheckboxHelp(String(std::string("SorrelFilterOnOffBox") + id.c_str()));
        header->registerResetButtonHelp(
            String(std::string("SorrelFilterResetButton") + id.c_str()));
    }
    _topBar.show();
    _sectionList->setAnimated(true);
    _sectionList->expandPanel(static_cast<size_t>(app->expandedFilterSection.get()));
    // Building does not set the index, so its signal cannot be relied on here; the direct call
    // fits the overlay and the bar to the stored value.
    onExpandedFilterIndexChanged(app->expandedFilterSection.get());
    _sectionList->relayout();
}

// Adds the hint as a panel without removing others, so the list should be empty beforehand, as it
// is when buildSections calls it. _emptyLayout is a member and is used again each time the camera
// becomes empty.
void OrlenSidePanel::onCameraKitSelected() {
    _emptyState = true;
    LUMO_LOGF(INFO, "OrlenSidePanel::onCameraKitSelected");
    _emptySection = _sectionList->addPanel(&_emptyLayout);
    _emptySection->expand();
    _topBar.hide();
    if (const util::SharedPtr<Controller> app = controller()) {
        app->expandedFilterSection.set(-1);
    }
}

// Any negative index asks for the placeholder. An index with no header is ignored, such as 2 while
// only two headers exist; that can occur when the list has grown and its rebuild is still queued,
// and buildSections applies the index again afterwards.
void OrlenSidePanel::onExpandedFilterIndexChanged(int index) {
    if (index < 0) {
        showPlaceholderOverlay();
        return;
    }
    if (!_emptyState && static_cast<size_t>(index) < _sectionHeaders.size()) {
        hidePlaceholderOverlay();
        _topBar.show();
        _sectionList->expandPanel(static_cast<size_t>(index));
    }
}

void OrlenSidePanel::showPlaceholderOverlay() {
    const util::SharedPtr<Controller> app = controller();
    if (!app || !app->overlayManager) {
        return;
    }
    // A handle other than 0 means the list is already pushed. It is moved to the front instead of
    // being pushed twice, since a second handle would overwrite the first and leave that list
    // beyond removal.
    if (_placeholderHandle != 0) {
        app->overlayManager->pushOverlayListToFront(_placeholderHandle);
        return;
    }
    _placeholderHandle = app->overlayManager->pushOverlayList({_placeholderOverlay.get()});
}

void OrlenSidePanel::hidePlaceholderOverlay() {
    const util::SharedPtr<Controller> app = controller();
    if (_placeholderHandle != 0 && app && app->overlayManager) {
        app->overlayManager->removeOverlayList(_placeholderHandle);
    }
    // Reset even when the manager is gone, so that the next showPlaceholderOverlay pushes a new
    // list.
    _placeholderHandle = 0;
}

// With section 0 open, opening section 2 leaves the index at 0 until the last step sets it to 2.
// Closing section 2 afterwards finds it current and sets -1, which brings up the placeholder.
void OrlenSidePanel::onSectionToggled(bool collapsed, size_t index) {
    const util::SharedPtr<Controller> app = controller();
    if (!app || index >= _sectionHeaders.size()) {
        return;
    }
    if (index == _sectionList->currentIndex()) {
        app->expandedFilterSection.set(-1);
    }
    const util::SharedPtr<gui::DraggableSnapPanel> section = _sectionList->panelAt(index);
    if (section) {
        section->setCollapsed(collapsed, true);
    }
    if (!collapsed) {
        app->expandedFilterSection.set(static_cast<int>(index));
    }
}

// Takes the module from _shownModules and not from the controller's list, which may already have
// changed while a rebuild is queued; the index belongs to the sections on screen.
void OrlenSidePanel::onSectionReset(size_t index) {
    if (index >= _shownModules.size()) {
        return;
    }
    auto* wrapper = dynamic_cast<OnOffWrapperModule*>(_shownModules[index].get());
    if (!wrapper) {
        LUMO_FAIL("wrapper_module");
        return;
    }
    // Runs inside a signal handler, so an exception from the filter is logged and reported here
    // instead of passing through the emitting button.
    try {
        wrapper->reset();
    } catch (const std::exception& e) {
        LUMO_LOGF(ERROR, "Resetting the filter failed: %*") % String(e.what());
        LUMO_FAIL("false");
    }
}

// Produces one undo step whose description has three parts separated by tabs, for example "LENS
// VIGNETTE", "Filter State" and "Deactivate". The header is not touched here: it follows the
// value's signal.
void OrlenSidePanel::onFilterStateToggled(const filtermodule::IFilterModule::Ptr& module, bool on) {
    FloatValue* disabled = disableFilter(module);
    if (!disabled) {
        LUMO_FAIL("false");
        return;
    }
    const String description = text::upcase(module->name().displayName) + literal("\t") +
                               translated("Filter State") + literal("\t") +
                               translated(on ? "Activate" : "Deactivate");
    const util::SharedPtr<util::CommandManager> commands = controller()->commandManager.get();
    if (commands) {
        commands->beginCommandGroup();
    }
    disabled->set(on ? 0.0f : 1.0f);
    if (commands) {
        commands->endCommandGroup(description);
    }
}

// Acts when the value turns true and ignores the release. The modifiers are read at that moment:
// none gives VarySlightly, Shift (0x20) VaryChoices, Option (0x10) VaryStrongly, and all three
// (0x70) VaryFilterList. Option with just one of the others still gives VaryStrongly, and Command
// alone changes nothing.
void OrlenSidePanel::onVaryRequested(bool requested) {
    const util::SharedPtr<Controller> app = controller();
    if (!requested || !app) {
        return;
    }
    auto* list = dynamic_cast<FilterModuleListController*>(app->filterModuleListController.get());
    if (!list) {
        return;
    }
    const unsigned modifiers = viewport() ? viewport()->currentModifiers() : 0;
    int mode = FilterModuleListController::VarySlightly;
    if (modifiers & kOption) {
        mode = (modifiers & kShift) && (modifiers & kCommand)
                   ? FilterModuleListController::VaryFilterList
                   : FilterModuleListController::VaryStrongly;
    } else if (modifiers & kShift) {
        mode = FilterModuleListController::VaryChoices;
    }
    const util::SharedPtr<util::CommandManager> commands = app->commandManager.get();
    if (commands) {
        // Varying may change many values; the group gathers them into one undo step. Without a
        // command manager the change is still made, just ungrouped.
        commands->beginCommandGroup();
    }
    list->vary(mode, app->filterModuleList.get());
    if (commands) {
        commands->endCommandGroup(text::upcase(translated("Camera")) + literal("\t") +
                                  translated("Vary"));
    }
}

void OrlenSidePanel::onSaveClicked(int clickCount) {
    // A double click arrives as counts 1 and 2; only the first passes, so it asks for one preset.
    if (clickCount <= 1) {
        if (const util::SharedPtr<Controller> app = controller()) {
            app->createPresetRequested.emit();
        }
    }
}

// Moves the module in the controller's list only. Headers, bodies and _shownModules keep the old
// order until the list change has them rebuilt.
void OrlenSidePanel::onSectionMoved(size_t from, size_t to) {
    const util::SharedPtr<Controller> app = controller();
    if (app && app->filterModuleListController) {
        app->filterModuleListController->moveFilterModule(static_cast<int>(from),
                                                          static_cast<int>(to));
    }
}

util::SharedPtr<gui::Widget> createOrlenSidePanel() {
    return util::SharedPtr<gui::Widget>(new OrlenSidePanel);
}

}  // namespace lumo::sorrel
